/*
 * Builds the high-score dialog from the staged content and holds it against the level
 * descriptions. The level description is made first and released last, and the dialog is made
 * through a scene. The length of each description list sets how many entries are looked up by name
 * in its panel, and the statistics are checked through their own list of label names.
 */
#include "engine/core/Properties.h"
#include "engine/gui/Label.h"
#include "engine/gui/Scene.h"
#include "engine/gui/ScrollPanel.h"
#include "engine/gui/Switch.h"
#include "game/day/LevelDescription.h"
#include "game/screens/DialogHighScore.h"
#include "tests/contentload/StagedContent.h"
#include "tests/support/StatisticLabels.h"

#include <string>

namespace {

constexpr int32_t ROW_COUNT = 3;

// A missing label gives a text no real label should hold, so the comparison fails with a readable
// message instead of following a null pointer.
std::u16string labelText(Panel &panel, const std::string &name) {
  auto *label = panel.findComponentOf<Label>(name);
  return label != nullptr ? label->getText() : u"<missing>";
}

} // namespace

// The high scores as the built content makes them: every described scenario
// and city an entry on its banner with three rows of dots while no score is
// kept, and every statistic in its place.
TEST_F(StagedContent, TheHighScoresBuildAnEntryPerRestaurantAndEveryStatistic) {
  createLevelDescription();
  RefPtr<Scene> scene(new Scene(nullptr));
  auto *dialog = asKindOf<DialogHighScore>(
      scene->getDialog(DialogHighScore::DIALOG_NAME, true));
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->levelList, nullptr);
  EXPECT_NE(dialog->levelList->getVerticalBar(), nullptr);
  for (Switch *tab : {dialog->switch1, dialog->switch2, dialog->switch3}) {
    EXPECT_NE(tab, nullptr);
  }
  // An empty text here would let blank labels pass the row checks below, so it must hold something
  // first.
  std::u16string dots = properties().getText("DOTDOTDOT");
  EXPECT_FALSE(dots.empty());
  struct Page {
    const char *list;
    Panel *panel;
    int32_t height;
  };
  for (const Page &page :
       {Page{"scenario_descriptions", dialog->scenarioPanel.get(),
             dialog->scenarioListHeight},
        Page{"career_descriptions", dialog->careerPanel.get(),
             dialog->careerListHeight}}) {
    SCOPED_TRACE(page.list);
    int32_t count = properties().getVector(page.list)->count();
    ASSERT_GT(count, 0);
    EXPECT_GT(page.height, 0);
    // Entries are numbered from 1: a list of three levels needs PANEL1, PANEL2 and PANEL3.
    for (int32_t i = 1; i <= count; ++i) {
      SCOPED_TRACE(i);
      auto *entry =
          page.panel->findComponentOf<Panel>("PANEL" + std::to_string(i));
      ASSERT_NE(entry, nullptr);
      auto *back = entry->findComponentOf<Sprite>("BACK");
      ASSERT_NE(back, nullptr);
      EXPECT_NE(back->getImage(), nullptr);
      // The same label names come back in every entry, so each is looked up inside its own entry
      // and not in the whole page.
      for (int32_t row = 1; row <= ROW_COUNT; ++row) {
        EXPECT_EQ(labelText(*entry, "LABEL_NAME" + std::to_string(row)), dots);
        EXPECT_EQ(labelText(*entry, "LABEL_SCORE" + std::to_string(row)), dots);
      }
    }
  }
  auto *statistics =
      dialog->statisticsPanel->findComponentOf<Panel>("STATISTICS");
  ASSERT_NE(statistics, nullptr);
  for (const char *name : STATISTIC_LABELS) {
    EXPECT_EQ(labelText(*statistics, name), u"0") << name;
  }
  LevelDescription::releaseInstance();
}
