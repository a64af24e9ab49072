#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Vector.h"
#include "game/day/MapScene.h"
#include "game/screens/ScenarioRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Abstract;
class GameNode;
class Node;
class RefCounted;
class Sprite;

// The scenario map: eight scenario photos, four to a page. It keeps the
// current player's progress for every scenario, starts a scenario game and
// takes its result back.
class ScenarioMapScene : public MapScene {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "ScenarioMapScene";
  static constexpr const char *SCENE_NAME = "SCENE_SCENARIO_MAP";
  static constexpr const char *SECTION_NAME = "SECTION_SCENARIO_MAP_SCENE";
  static constexpr const char *PROGRESS_NAME = "scenario_progress";
  static constexpr int32_t SLOTS_PER_PAGE = 4;
  static constexpr int32_t PAGE_COUNT = 2;

  using Records = std::vector<std::unique_ptr<ScenarioRecord>>;

  explicit ScenarioMapScene(Abstract *description);
  ~ScenarioMapScene() override;

  static RefCounted *create(Abstract *description);
  // The registered scenario map, or null.
  static ScenarioMapScene *instance();

  void activate() override;
  void deactivate() override;
  void buildFromDescription() override;
  void onCloseRequest() override;
  void onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  Vector *getProgress() const override { return progress.get(); }
  void takeProgress(Vector *read) override;
  void forgetProgress() override;

  // The first record of that name, or null; the career map finds its
  // cities the same way.
  static ScenarioRecord *findScenario(const Records &list,
                                      const std::string &name);
  ScenarioRecord *findScenario(const std::string &name) const {
    return findScenario(records, name);
  }
  // The first node of "scenario_descriptions" of that name, or null.
  static Node *findScenarioDescription(const std::string &name);

  void reloadRecords();
  void loadScenarioDescriptions();
  void loadProgress();
  // Rebuilds `progress` from the records; the caller marks the player
  // dirty.
  void saveProgress();
  void buildPage();

  void askContinueScenario(ScenarioRecord &record);
  static void onContinueAnswer(int32_t answer);
  void startScenario(ScenarioRecord &record, bool continuing);

  void onGameFinished(int32_t result);
  void updateStoredGame(ScenarioRecord &record, bool keep);
  void applyMasterScore(ScenarioRecord &record);
  // The scenario's display name when it was locked and is now unlocked,
  // else empty.
  std::string unlockScenario(const std::string &name);
  void unlockAll();

  static void backToSelection(void *scene, RefCounted *button);
  static void showFirstPage(void *scene, RefCounted *button);
  static void showSecondPage(void *scene, RefCounted *button);

  Records records;
  RefPtr<Vector> progress;
  ScenarioRecord *pendingScenario = nullptr;
  std::array<RefPtr<Sprite>, SLOTS_PER_PAGE> photos;
  std::array<RefPtr<Sprite>, SLOTS_PER_PAGE> glows;
  Sprite *hoverGlow = nullptr;
  RefPtr<GameNode> photoLayer;
  int32_t page = 0;

  // Each notice shows once per program run, whichever player is current.
  static bool nothingUnlockedShown;
  static bool introShown;

private:
  // The record shown in the slot of the current page, or null.
  ScenarioRecord *slotRecord(int32_t slot) const;
  static bool isUnlocked(const ScenarioRecord *record);
  // Over the photo's non-transparent pixels.
  bool isOverPhoto(int32_t slot, int32_t x, int32_t y) const;
  void startGlow(Sprite *glow);
  void stopGlow(Sprite *glow);
  void showNotice(const char *dialogName);
};
