// A whole career level of one day played on the real program with the
// shipped content, its VILLAGE replaced by the test's own, started from
// the career map after its first-time question: the start of the day
// opens the store, a pause is ended with a click, the game menu opens its
// help and goes on with the day, one customer orders one item at
// the counter, the player has it made, serves it and takes the payment at
// the register; night falls, the end of the day counts the money until a
// click completes the count, the day and the level end, the map's award
// and notice are answered, the menu comes back and the program quits
// cleanly, the level's score in the high-score file.

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/data/HighScoreEntry.h"
#include "engine/data/HighScoreTables.h"
#include "engine/data/ScoreTable.h"
#include "tests/screen/CareerMapLooks.h"
#include "tests/screen/DayLooks.h"
#include "tests/screen/GameRun.h"
#include "tests/screen/StagedProgram.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace screen_test;

constexpr const char *STAGED_LEVEL =
    CULINARO_SOURCE_DIR "/tests/screen/WorkingDayVillage.xml";
constexpr const char *LEVEL_FILE =
    "data/career_game_level_descriptions/VILLAGE.xml";
constexpr const char *APPLIANCES_FILE = "data/appliance_descriptions.xml";
constexpr const char *SCORE_TABLE = "CAREER_VILLAGE";
constexpr const char *SCORES_NODE = "highscoretables";
constexpr const char *PLAYER = "Chef";

// The start-of-day dialog of the staged level of one day: the first,
// today, ringed, and no second coin.
const Look START_ONLY_DAY = {
    {dayRing(1), {FRAME_RED}}, {dayCoin(1), {MUSTARD}}, {dayCoin(2), {CREAM}}};

// The customer at the queue's front, (400, 270): its legs below the
// kitchen's area, where a click reaches it, and its speech bubble above
// it, which shows the sandwich, then the money it pays with.
const Point CUSTOMER{400, 258};
const Box BUBBLE{390, 110, 480, 180};
constexpr int32_t ICON_PIXELS = 40;

// The counter at (400, 155) and its sandwich button, 36 pixels square,
// its top-left corner 44 left of and 102 above the counter's foot; the
// trays the made sandwich goes to; the register at (752, 180).
const Point SANDWICH_BUTTON{374, 71};
const Box TRAYS{300, 490, 460, 540};
constexpr int32_t TRAY_PIXELS = 30;
const Point REGISTER{752, 130};

// The day's money on the bottom border, left of the target.
const Box SCORE{480, 567, 625, 597};
constexpr int32_t SCORE_CHANGE_PIXELS = 10;

// The sandwich sells for so much that the end of the day counts its money
// for longer than half a minute, one step a frame: only the click ends the
// count within the test's wait.
constexpr const char *SANDWICH_ENTRY = "<Node name=\"SANDWICH\"";
constexpr const char *PRICE_ATTRIBUTE = "price=\"";
constexpr const char *STAGED_PRICE = "1000000";
constexpr auto COUNT_COMPLETED_LIMIT = 10s;

// The late-shift hint opens wherever the serve has got to.
constexpr const char *LATE_SHIFT_HINT_STEP = "late-shift-hint";

// Fades of the day's opening and of the night take a second; a customer
// walks in, thinks and is served in a few.
constexpr auto DAY_LIMIT = 120s;
constexpr auto SERVE_LIMIT = 30s;
constexpr int32_t SERVE_ATTEMPTS = 3;

// The level's score table holds one entry, the player's, above 0.
void expectScoreEntry(const std::filesystem::path &file,
                      const std::string &player) {
  SCOPED_TRACE(file.string());
  RefPtr<Document> document(new Document(""));
  ASSERT_TRUE(document->loadFile(file.string()));
  RefPtr<HighScoreTables> tables(new HighScoreTables());
  tables->readFrom(document->findNode(SCORES_NODE));
  ScoreTable *table = tables->getTable(SCORE_TABLE);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->entries.size(), 1u);
  EXPECT_EQ(table->entries[0]->playername, player);
  EXPECT_GT(table->entries[0]->score, 0);
}

// The shipped appliance descriptions with the sandwich's price raised.
bool stageSandwichPrice(const std::filesystem::path &folder) {
  std::string text = readFile(folder / APPLIANCES_FILE);
  size_t entry = text.find(SANDWICH_ENTRY);
  size_t price = text.find(PRICE_ATTRIBUTE, entry);
  size_t entryEnd = text.find('>', entry);
  if (entry == std::string::npos || price == std::string::npos ||
      price > entryEnd) {
    return false;
  }
  size_t digits = price + std::string(PRICE_ATTRIBUTE).size();
  text.replace(digits, text.find('"', digits) - digits, STAGED_PRICE);
  replaceStagedFile(folder, APPLIANCES_FILE, text);
  return true;
}

class WorkingDayScreenTest : public ::testing::TestWithParam<const char *> {};

TEST_P(WorkingDayScreenTest, PlayerServesTheDaysCustomerAndFinishesTheLevel) {
  namespace fs = std::filesystem;
  std::string depth = GetParam();
  fs::path shots = fs::current_path() / "screenshots" / ("day-depth-" + depth);
  fs::remove_all(shots);
  fs::create_directories(shots);
  fs::path work = fs::temp_directory_path() / ("culinaro-working-day-" + depth +
                                               "-" + std::to_string(getpid()));
  fs::path folders = work / "user";
  fs::path program = stageProgram(work / "game");
  replaceStagedFile(work / "game", LEVEL_FILE, readFile(STAGED_LEVEL));
  ASSERT_TRUE(stageSandwichPrice(work / "game"));
  VirtualScreen screen("1024x768x" + depth);
  ASSERT_FALSE(screen.display.empty());
  {
    GameRun run(program.string(), screen, folders, shots, "day");
    ASSERT_TRUE(run.reachMenuAsNewPlayer(PLAYER));

    run.click(CAREER);
    ASSERT_TRUE(
        run.waitForLook("04a-first-time-question", FIRST_TIME_QUESTION));
    run.click(FIRST_TIME_NO);
    ASSERT_TRUE(
        run.waitFor("04b-after-tutorial-notice", [](const WindowDump &dump) {
          return shows(dump, NOTICE) && !shows(dump, FIRST_TIME_QUESTION);
        }));
    run.click(NOTICE_OK);
    ASSERT_TRUE(run.waitFor("04c-career-map", [](const WindowDump &dump) {
      return shows(dump, CAREER_MAP) && showsNone(dump, NOTICE);
    }));
    run.click(VILLAGE);
    ASSERT_TRUE(run.waitFor("05-start-day", [](const WindowDump &dump) {
      return shows(dump, START_DAY) && shows(dump, START_ONLY_DAY);
    }));
    EXPECT_LT(warmth(run.lastShot(), QUIET_FLOOR), NIGHT_WARMTH);
    run.click(BEGIN);
    ASSERT_TRUE(run.waitFor("06-store-open", [](const WindowDump &dump) {
      return warmth(dump, QUIET_FLOOR) > DAY_WARMTH;
    }));
    run.click(PAUSE);
    ASSERT_TRUE(run.waitForLook("07-paused", PAUSED));
    run.click(PAUSE_END_CLICK);
    ASSERT_TRUE(run.waitFor("08-pause-ended", [](const WindowDump &dump) {
      return !shows(dump, PAUSED) && warmth(dump, QUIET_FLOOR) > DAY_WARMTH;
    }));
    // The menu's help opens over the menu and closes back to it.
    run.click(GAME_MENU);
    ASSERT_TRUE(run.waitForLook("09-game-menu", GAME_MENU_DIALOG));
    run.click(GAME_MENU_HELP);
    ASSERT_TRUE(run.waitForLook("10-help-over-the-menu", HELP_DIALOG));
    run.click(HELP_OK);
    ASSERT_TRUE(run.waitFor("11-game-menu-again", [](const WindowDump &dump) {
      return shows(dump, GAME_MENU_DIALOG) && !shows(dump, HELP_DIALOG);
    }));
    run.click(GAME_MENU_CONTINUE);
    ASSERT_TRUE(run.waitFor("12-game-menu-closed", [](const WindowDump &dump) {
      return !shows(dump, GAME_MENU_DIALOG) &&
             warmth(dump, QUIET_FLOOR) > DAY_WARMTH;
    }));
    const WindowDump dayStart = run.lastShot();
    run.answerWhenShown(LATE_SHIFT_HINT_STEP, LATE_SHIFT_HINT, HINT_CONTINUE);

    ASSERT_TRUE(run.waitFor(
        "13-order-shown",
        [](const WindowDump &dump) {
          return countNear(dump, BUBBLE, BUTTER) > ICON_PIXELS;
        },
        DAY_LIMIT));
    run.click(SANDWICH_BUTTON);
    ASSERT_TRUE(run.waitFor(
        "14-sandwich-made",
        [](const WindowDump &dump) {
          return countNear(dump, TRAYS, BUTTER) > TRAY_PIXELS;
        },
        DAY_LIMIT));
    // A serve that reaches the counter before the sandwich is ready hands
    // over nothing: the player clicks the customer again.
    bool paying = false;
    for (int32_t attempt = 0; attempt < SERVE_ATTEMPTS && !paying; ++attempt) {
      run.click(CUSTOMER);
      paying = run.waitFor(
          "15-customer-pays",
          [](const WindowDump &dump) {
            return countNear(dump, BUBBLE, MUSTARD) > ICON_PIXELS;
          },
          SERVE_LIMIT);
    }
    ASSERT_TRUE(paying);
    run.click(REGISTER);
    ASSERT_TRUE(run.waitFor(
        "16-score-changed",
        [&](const WindowDump &dump) {
          return countChanged(dayStart, dump, SCORE) > SCORE_CHANGE_PIXELS;
        },
        DAY_LIMIT));
    ASSERT_TRUE(run.waitFor(
        "17-night",
        [](const WindowDump &dump) {
          return warmth(dump, QUIET_FLOOR) < NIGHT_WARMTH;
        },
        DAY_LIMIT));
    EXPECT_TRUE(run.wasAnswered(LATE_SHIFT_HINT_STEP));
    ASSERT_TRUE(
        run.waitFor("18-end-of-day-counting", [](const WindowDump &dump) {
          return shows(dump, END_DAY_FRAME) && shows(dump, END_DAY_COUNTING);
        }));
    run.click(COUNT_CLICK);
    ASSERT_TRUE(run.waitFor(
        "19-count-completed",
        [](const WindowDump &dump) {
          return shows(dump, END_DAY_FRAME) && shows(dump, END_DAY_COUNTED);
        },
        COUNT_COMPLETED_LIMIT));
    run.click(CONTINUE);
    ASSERT_TRUE(run.waitForLook("20-level-complete", SCENARIO_COMPLETE));
    run.click(COMPLETE_OK);
    // Back on the map the level's award and its unlocked scenario wait for
    // their OK.
    ASSERT_TRUE(run.waitForLook("20a-award", AWARD));
    run.click(AWARD_OK);
    ASSERT_TRUE(
        run.waitFor("20b-scenario-unlocked", [](const WindowDump &dump) {
          return shows(dump, NOTICE) && !shows(dump, AWARD);
        }));
    run.click(NOTICE_OK);
    ASSERT_TRUE(run.waitFor("20c-career-map-again", [](const WindowDump &dump) {
      return shows(dump, CAREER_MAP) && showsNone(dump, NOTICE);
    }));
    run.click(MAP_BACK);
    ASSERT_TRUE(run.waitForLook("21-menu-again", MENU));
    EXPECT_EQ(run.quitFromMenu("22-quit-question"), 0);
  }
  expectScoreEntry(folders / "data/culinaro/players/scores.xml", PLAYER);
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Depths, WorkingDayScreenTest,
                         ::testing::Values("24", "16"));

} // namespace
