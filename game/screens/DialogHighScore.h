#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollPanel.h"
#include "game/day/GameMode.h"
#include "game/screens/CulinaroDialog.h"

#include <cstdint>

class Abstract;
class Switch;

// The player's high scores and lifetime statistics: three pages in one
// scroll area chosen by three tabs (scenarios, career cities, statistics),
// each restaurant with its best three, and a clear button that empties
// every table after a question. Built anew at every opening, so it shows
// the tables as they are in the scores file at that moment.
class DialogHighScore : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "DialogHighScore";
  static constexpr const char *DIALOG_NAME = "DIALOG_HIGHSCORE";
  static constexpr int32_t TAB_SCENARIO = 0;
  static constexpr int32_t TAB_CAREER = 1;
  static constexpr int32_t TAB_ALL = 2;
  static constexpr int32_t STATISTICS_HEIGHT = 350;

  explicit DialogHighScore(Abstract *description);

  static RefCounted *create(Abstract *description);

  // With build, makes the pages' entries first; always reloads the tables
  // and writes every name, score and statistic.
  static void fill(DialogHighScore *dialog, bool build);
  // Reads the scores file and gives every scenario and city a table.
  static void loadTables();
  // One page alone (scenario or career tab) or all three; any other index
  // does nothing.
  static void selectTab(DialogHighScore *dialog, int32_t index);
  // The dialog on the map a game returns to after a lost day was quit:
  // the career tab on the career map, the scenario tab on the scenario
  // map, nothing after the tutorial.
  static void showAfterGameOver(GameMode mode);

  static void onSwitch(void *dialog, RefCounted *clicked);
  static void onClear(void *dialog, RefCounted *button);
  static void onClearAnswer(int32_t answer);

  // The three pages only.
  void applyClip() override;

  Switch *switch1 = nullptr;
  Switch *switch2 = nullptr;
  Switch *switch3 = nullptr;
  RefPtr<Panel> scenarioPanel;
  RefPtr<Panel> careerPanel;
  RefPtr<Panel> statisticsPanel;
  int32_t scenarioListHeight = 0;
  int32_t careerListHeight = 0;
  int32_t statisticsHeight = 0;
  RefPtr<ScrollPanel> levelList;
  RefPtr<Node> itemTemplate;
  RefPtr<Node> summaryTemplate;

private:
  // Sets the content height, scrolls to the top and clips.
  void showListOfHeight(int32_t height);
  void showOnly(Panel *shown);
  void enableClear(bool enabled);
  // To the entry of the restaurant just played, when its score entered its
  // table.
  void scrollToPlayedRestaurant();
};
