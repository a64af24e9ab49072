#include "engine/data/HighScoreTables.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Button.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LastHighScoreRank.h"
#include "game/day/LevelDescription.h"
#include "game/day/OverallStats.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/screens/LastContinuedHint.h"
#include "tests/day/GameStage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace game_stage;

namespace {

constexpr const char *LEVEL = "FLOWTEST";
constexpr int32_t OPENING_MS = 1100;
constexpr int32_t NIGHT_MS = 500;
constexpr int32_t MUSIC_FADE_MS = 1500;
constexpr int32_t LAST_TUTORIAL_HINT = 8;
// A high-score position no submission gives.
constexpr int32_t UNTOUCHED = 7;

GameFlow &flow() { return *GameFlow::instance(); }

bool layersSuspended(bool suspended) {
  for (const RefPtr<GameNode> &layer : flow().layers) {
    if (layer->suspended != suspended) {
      return false;
    }
  }
  return true;
}

int32_t daysRecorded(const GameScene &scene) {
  return scene.session ? scene.session->count() : 0;
}

class GameFlowDayTest : public GameStage {
protected:
  Button *button(const char *name) const {
    return game->findComponentOf<Button>(name);
  }
};

// One day as the player has it: the start dialog over the standing day,
// the begin button, the opening, the shift, the staff going home, the night
// and the end of the day, and the next day under the same night.
TEST_F(GameFlowDayTest, ADayRunsFromTheStartDialogToTheNextDay) {
  writeLevel(GameMode::Career, LEVEL, 2);
  startGame(GameMode::Career, LEVEL);

  EXPECT_EQ(openDialogs(), std::vector<std::string>{"DIALOG_STARTDAY"});
  EXPECT_TRUE(flow().halted);
  EXPECT_TRUE(layersSuspended(true));
  ASSERT_TRUE(flow().nightOverlay);
  EXPECT_FALSE(button("BUTTON_PAUSE")->isEnabled());

  ASSERT_NO_FATAL_FAILURE(answer("DIALOG_STARTDAY", "BUTTON_BEGIN"));
  int32_t opening = FRAME_MS;
  while (flow().halted && opening < DAY_LIMIT_MS) {
    frame();
    opening += FRAME_MS;
  }
  EXPECT_GE(opening, OPENING_MS);
  EXPECT_LE(opening, OPENING_MS + 2 * static_cast<int32_t>(FRAME_MS));
  EXPECT_TRUE(layersSuspended(false));
  EXPECT_FALSE(flow().nightOverlay);
  EXPECT_TRUE(button("BUTTON_PAUSE")->isEnabled());
  EXPECT_TRUE(button("BUTTON_MENU")->isEnabled());

  // The game's music came in silent and rose with the opening.
  run(MUSIC_FADE_MS);
  EXPECT_FLOAT_EQ(musicGain(), 1.0f);

  earnTarget();
  // The spawner reports the finished day in every frame until the worker
  // has gone; the day's statistics go in once, and the music fades out
  // once, in its time.
  ASSERT_TRUE(runUntil([] { return flow().dayFinishedHeard; }));
  OverallStats *stats = OverallStats::instance();
  const int32_t daysDone = stats->workingDaysDoneAll;
  run(MUSIC_FADE_MS + FRAME_MS);
  EXPECT_EQ(musicGain(), 0.0f);
  ASSERT_TRUE(
      runUntil([] { return CustomerManager::instance()->staff.empty(); }));
  EXPECT_EQ(stats->workingDaysDoneAll, daysDone);
  ASSERT_TRUE(flow().nightOverlay);
  Sprite *night = flow().nightOverlay.get();
  int32_t nightFall = 0;
  while (openDialog("DIALOG_ENDDAY") == nullptr && nightFall < DAY_LIMIT_MS) {
    frame();
    nightFall += FRAME_MS;
  }
  EXPECT_GE(nightFall, NIGHT_MS - static_cast<int32_t>(FRAME_MS));
  EXPECT_LE(nightFall, NIGHT_MS + 2 * static_cast<int32_t>(FRAME_MS));
  EXPECT_EQ(night->getAlpha(), 255);
  EXPECT_TRUE(layersSuspended(true));
  EXPECT_EQ(daysRecorded(*game), 0);

  ASSERT_NO_FATAL_FAILURE(answer("DIALOG_ENDDAY", "BUTTON_CONTINUE"));
  run(DIALOG_FADE_MS);
  EXPECT_EQ(LevelDescription::instance()->currentDay, 2);
  EXPECT_EQ(stats->money, 60);
  EXPECT_EQ(daysRecorded(*game), 1);
  EXPECT_EQ(openDialogs(), std::vector<std::string>{"DIALOG_STARTDAY"});
  EXPECT_EQ(flow().nightOverlay.get(), night);
  EXPECT_EQ(night->getParent(), game->getRoot());
  EXPECT_TRUE(layersSuspended(true));
}

// How a day ends, by the level's mode, name and day.
struct Ending {
  const char *what;
  GameMode mode;
  const char *level;
  int32_t days;
  int32_t day;
  bool earned;
  // Posted during the day or during the night's fall.
  bool reputationEnds;
  bool duringNight;
  // What follows: the dialog then up, or the way back to the menu.
  const char *dialog;
  bool backToMenu;
  int32_t daysRecorded;
  const char *table;
  int32_t entryScore;
  int32_t position;
  bool listSaved;
};

TEST_F(GameFlowDayTest, EachEndingLeadsToItsNextStep) {
  const Ending endings[] = {
      {"career, days left", GameMode::Career, LEVEL, 2, 1, true, false, false,
       "DIALOG_STARTDAY", false, 1, "CAREER_FLOWTEST", 0, UNTOUCHED, true},
      {"career, last day", GameMode::Career, LEVEL, 2, 2, true, false, false,
       "DIALOG_SCENARIOCOMPLETE", false, 1, "CAREER_FLOWTEST", 60, 0, false},
      {"the last city", GameMode::Career, "BIGCITY", 1, 1, true, false, false,
       nullptr, true, 1, "CAREER_BIGCITY", 60, 0, true},
      {"scenario", GameMode::Scenario, LEVEL, 1, 1, true, false, false,
       "DIALOG_STARTDAY", false, 1, LEVEL, 0, UNTOUCHED, true},
      // The tutorial's statistics and hints reach the disk as a game's do.
      {"tutorial's first day", GameMode::Tutorial, LEVEL, 2, 1, false, false,
       false, nullptr, true, 0, nullptr, 0, UNTOUCHED, true},
      {"reputation's end", GameMode::Scenario, LEVEL, 1, 1, false, true, false,
       "DIALOG_GAMEOVER", false, 0, LEVEL, 0, UNTOUCHED, false},
      {"reputation's end in the night", GameMode::Scenario, LEVEL, 1, 1, true,
       true, true, "DIALOG_ENDDAY", false, 0, LEVEL, 0, UNTOUCHED, false},
  };
  for (const Ending &c : endings) {
    SCOPED_TRACE(c.what);
    writeLevel(c.mode, c.level, c.days);
    lastHighScoreRank = UNTOUCHED;
    startGame(c.mode, c.level, c.day);
    if (c.mode != GameMode::Tutorial) {
      ASSERT_NO_FATAL_FAILURE(beginDay());
    } else {
      EXPECT_TRUE(openDialogs().empty());
      ASSERT_TRUE(runUntil([] { return !flow().halted; }));
      // The day has no shift: it ends with its last hint continued.
      lastContinuedHint = LAST_TUTORIAL_HINT;
      postMessage(MSG_TUTORIAL_HINT_CLOSED, nullptr);
    }
    if (c.earned) {
      earnTarget();
    }
    if (c.duringNight) {
      ASSERT_TRUE(runUntil([] { return flow().storeClosing; }));
    }
    if (c.reputationEnds) {
      postMessage(MSG_REPUTATION_END, nullptr);
    }
    auto requested = [] {
      return SceneManager::instance()->getRequested() != nullptr;
    };
    ASSERT_TRUE(runUntil([&] { return flow().dayEnded || requested(); }));
    if (c.duringNight) {
      // The night still falls, and ends nothing more.
      run(NIGHT_MS + DIALOG_FADE_MS);
    } else if (openDialog("DIALOG_ENDDAY") != nullptr) {
      ASSERT_NO_FATAL_FAILURE(answer("DIALOG_ENDDAY", "BUTTON_CONTINUE"));
    }
    runUntil([&] {
      return requested() || (c.dialog != nullptr && openDialog(c.dialog) &&
                             openDialogs().size() == 1);
    });
    EXPECT_EQ(requested(), c.backToMenu);
    if (c.dialog != nullptr) {
      EXPECT_EQ(openDialogs(), std::vector<std::string>{c.dialog});
    }
    EXPECT_EQ(daysRecorded(*game), c.daysRecorded);
    if (c.table != nullptr) {
      ScoreTable *table = HighScoreTables::instance()->getTable(c.table);
      size_t entries = c.entryScore > 0 ? 1u : 0u;
      ASSERT_EQ(table != nullptr ? table->entries.size() : 0u, entries);
      if (entries > 0) {
        EXPECT_EQ(table->entries[0]->score, c.entryScore);
        EXPECT_EQ(table->entries[0]->playername, PLAYER);
      }
    }
    EXPECT_EQ(lastHighScoreRank, c.position);
    EXPECT_EQ(std::filesystem::exists(playersFolder() / "players.plrs"),
              c.listSaved);
    leaveGame();
    std::filesystem::remove_all(playersFolder());
    std::filesystem::create_directories(playersFolder());
    HighScoreTables::instance()->tables.clear();
  }
}

// A lost day tried again and then left: each try is recorded, and the
// game keeps one score entry, replaced only by a better one.
TEST_F(GameFlowDayTest, ARetriedDayKeepsOneScoreEntryPerGame) {
  struct Try {
    int32_t money;
    const char *button;
    int32_t position;
    int32_t entry;
  };
  const Try tries[] = {{30, "BUTTON_TRYAGAIN", 0, 30},
                       {20, "BUTTON_TRYAGAIN", -1, 30},
                       {40, "BUTTON_QUIT", 0, 40}};
  writeLevel(GameMode::Career, LEVEL, 2);
  startGame(GameMode::Career, LEVEL);
  int32_t recorded = 0;
  for (const Try &t : tries) {
    SCOPED_TRACE(t.money);
    ASSERT_NO_FATAL_FAILURE(beginDay());
    RestaurantState::instance()->addPayment(t.money, 0);
    ASSERT_TRUE(finishDay());
    ASSERT_NO_FATAL_FAILURE(answer("DIALOG_GAMEOVER", t.button));
    EXPECT_EQ(daysRecorded(*game), ++recorded);
    EXPECT_EQ(lastHighScoreRank, t.position);
    ScoreTable *table =
        HighScoreTables::instance()->getTable("CAREER_FLOWTEST");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->entries.size(), 1u);
    EXPECT_EQ(table->entries[0]->score, t.entry);
    if (t.button == std::string("BUTTON_QUIT")) {
      EXPECT_EQ(SceneManager::instance()->getRequested(), menu.get());
    } else {
      run(DIALOG_FADE_MS);
      EXPECT_EQ(LevelDescription::instance()->currentDay, 1);
    }
  }
}

// A day lost with nothing earned, tried again and left: no score enters.
TEST_F(GameFlowDayTest, NothingEarnedEntersNoScore) {
  writeLevel(GameMode::Scenario, LEVEL, 1);
  startGame(GameMode::Scenario, LEVEL);
  int32_t recorded = 0;
  for (const char *button : {"BUTTON_TRYAGAIN", "BUTTON_QUIT"}) {
    ASSERT_NO_FATAL_FAILURE(beginDay());
    ASSERT_TRUE(finishDay());
    ASSERT_NO_FATAL_FAILURE(answer("DIALOG_GAMEOVER", button));
    EXPECT_EQ(lastHighScoreRank, NO_HIGH_SCORE_RANK);
    EXPECT_EQ(daysRecorded(*game), ++recorded);
    run(DIALOG_FADE_MS);
  }
  ScoreTable *table = HighScoreTables::instance()->getTable(LEVEL);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->entries.empty());
}

} // namespace
