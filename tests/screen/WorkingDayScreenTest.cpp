// A whole career level of one day played on the real program with the
// shipped content, its VILLAGE replaced by the test's own: one customer
// orders one item at the counter, the player has it made, serves it and
// takes the payment at the register; night falls, the day and the level
// end, the menu comes back and the program quits cleanly, the level's
// score in the high-score file.

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/data/HighScoreEntry.h"
#include "engine/data/HighScoreTables.h"
#include "engine/data/ScoreTable.h"
#include "tests/screen/GameRun.h"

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
constexpr const char *SCORE_TABLE = "CAREER_VILLAGE";
constexpr const char *SCORES_NODE = "highscoretables";
constexpr const char *PLAYER = "Chef";
constexpr const char *PROGRAM_NAME = "culinaro";

// A rectangle of the picture, right and bottom excluded.
struct Box {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

int32_t countNear(const WindowDump &dump, const Box &box, Rgb colour) {
  int32_t count = 0;
  for (int32_t y = box.top; y < box.bottom; ++y) {
    for (int32_t x = box.left; x < box.right; ++x) {
      count += near(dump.rgbAt(x, y), colour, TOLERANCE) ? 1 : 0;
    }
  }
  return count;
}

// How many pixels of the box differ between two pictures.
int32_t countChanged(const WindowDump &before, const WindowDump &after,
                     const Box &box) {
  int32_t count = 0;
  for (int32_t y = box.top; y < box.bottom; ++y) {
    for (int32_t x = box.left; x < box.right; ++x) {
      count += near(before.rgbAt(x, y), after.rgbAt(x, y), TOLERANCE) ? 0 : 1;
    }
  }
  return count;
}

// How much redder than blue the box is on average: the wooden floor by
// day, while the night overlay tints everything blue.
int32_t warmth(const WindowDump &dump, const Box &box) {
  int64_t sum = 0;
  int64_t pixels = 0;
  for (int32_t y = box.top; y < box.bottom; ++y) {
    for (int32_t x = box.left; x < box.right; ++x) {
      Rgb colour = dump.rgbAt(x, y);
      sum += colour.red - colour.blue;
      ++pixels;
    }
  }
  return pixels > 0 ? static_cast<int32_t>(sum / pixels) : 0;
}

// The colours of the content's palette the checks look for: the bread of
// the sandwich, the coin the customer pays with.
constexpr Rgb BUTTER{255, 230, 160};
constexpr Rgb MUSTARD{246, 186, 58};

// The menu's career button.
const Point CAREER{400, 277};

// The start-of-day dialog, its paper and its begin button.
const Point BEGIN{400, 384};
const Look START_DAY = {{{345, 384}, {YES_GREEN}}, {{250, 300}, {CREAM}}};

// A part of the floor that no one walks on: warm by day, blue at night.
const Box QUIET_FLOOR{100, 460, 290, 540};
constexpr int32_t DAY_WARMTH = 30;
constexpr int32_t NIGHT_WARMTH = -30;

// The customer at the queue's front, (580, 270): its legs below the
// kitchen's area, where a click reaches it, and its speech bubble above
// it, which shows the sandwich, then the money it pays with.
const Point CUSTOMER{580, 258};
const Box BUBBLE{570, 110, 660, 180};
constexpr int32_t ICON_PIXELS = 40;

// The counter at (604, 155) and its sandwich button, 36 pixels square,
// its top-left corner 44 left of and 102 above the counter's foot; the
// trays the made sandwich goes to; the register at (712, 180).
const Point SANDWICH_BUTTON{578, 71};
const Box TRAYS{300, 490, 460, 540};
constexpr int32_t TRAY_PIXELS = 30;
const Point REGISTER{712, 130};

// The day's money on the bottom border, left of the target.
const Box SCORE{480, 567, 625, 597};
constexpr int32_t SCORE_CHANGE_PIXELS = 10;

// Near the shift's end the closing-time hint, centred round its text, stops
// the day until its continue button is clicked.
const Point HINT_CONTINUE{400, 350};
const Look CLOSING_HINT = {{{345, 350}, {YES_GREEN}}, {{250, 240}, {CREAM}}};

// The end-of-day dialog's continue button and the level's end, each on the
// dialog's paper.
const Point CONTINUE{400, 398};
const Look END_DAY = {{{345, 398}, {YES_GREEN}}, {{215, 430}, {CREAM}}};
const Point COMPLETE_OK{400, 378};
const Look SCENARIO_COMPLETE = {{{340, 378}, {YES_GREEN}},
                                {{200, 400}, {CREAM}}};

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

// The program's folder as links to the built one, with the program itself
// copied (it finds its data beside its own file) and the staged level in
// place of the shipped one.
std::filesystem::path stageProgram(const std::filesystem::path &folder) {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(PROGRAM_PATH).parent_path();
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path source = fs::absolute(built);
  for (const fs::directory_entry &entry :
       fs::recursive_directory_iterator(source)) {
    const fs::path staged = folder / fs::relative(entry.path(), source);
    if (entry.is_directory()) {
      fs::create_directories(staged);
    } else {
      fs::create_symlink(entry.path(), staged);
    }
  }
  const fs::path program = folder / PROGRAM_NAME;
  fs::remove(program);
  fs::copy_file(PROGRAM_PATH, program);
  fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
  fs::remove(folder / LEVEL_FILE);
  fs::copy_file(STAGED_LEVEL, folder / LEVEL_FILE);
  return program;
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
  VirtualScreen screen("1024x768x" + depth);
  ASSERT_FALSE(screen.display.empty());
  {
    GameRun run(program.string(), screen, folders, shots, "day");
    ASSERT_TRUE(run.reachMenuAsNewPlayer(PLAYER));

    run.click(CAREER);
    ASSERT_TRUE(run.waitForLook("05-start-day", START_DAY));
    EXPECT_LT(warmth(run.lastShot(), QUIET_FLOOR), NIGHT_WARMTH);
    run.click(BEGIN);
    ASSERT_TRUE(run.waitFor("06-store-open", [](const WindowDump &dump) {
      return warmth(dump, QUIET_FLOOR) > DAY_WARMTH;
    }));
    const WindowDump dayStart = run.lastShot();

    ASSERT_TRUE(run.waitFor(
        "07-order-shown",
        [](const WindowDump &dump) {
          return countNear(dump, BUBBLE, BUTTER) > ICON_PIXELS;
        },
        DAY_LIMIT));
    run.click(SANDWICH_BUTTON);
    ASSERT_TRUE(run.waitFor(
        "08-sandwich-made",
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
          "09-customer-pays",
          [](const WindowDump &dump) {
            return countNear(dump, BUBBLE, MUSTARD) > ICON_PIXELS;
          },
          SERVE_LIMIT);
    }
    ASSERT_TRUE(paying);
    run.click(REGISTER);
    ASSERT_TRUE(run.waitFor(
        "10-score-changed",
        [&](const WindowDump &dump) {
          return countChanged(dayStart, dump, SCORE) > SCORE_CHANGE_PIXELS;
        },
        DAY_LIMIT));
    ASSERT_TRUE(run.waitForLook("10a-closing-hint", CLOSING_HINT));
    run.click(HINT_CONTINUE);
    ASSERT_TRUE(run.waitFor(
        "11-night",
        [](const WindowDump &dump) {
          return warmth(dump, QUIET_FLOOR) < NIGHT_WARMTH;
        },
        DAY_LIMIT));
    ASSERT_TRUE(run.waitForLook("12-end-of-day", END_DAY));
    run.click(CONTINUE);
    ASSERT_TRUE(run.waitForLook("13-level-complete", SCENARIO_COMPLETE));
    run.click(COMPLETE_OK);
    ASSERT_TRUE(run.waitForLook("14-menu-again", MENU));
    EXPECT_EQ(run.quitFromMenu("15-quit-question"), 0);
  }
  expectScoreEntry(folders / "data/culinaro/players/scores.xml", PLAYER);
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Depths, WorkingDayScreenTest,
                         ::testing::Values("24", "16"));

} // namespace
