// A new player's first restaurant of the career on the real program with
// the built content, the cheat words turned on in the run's copy of the
// default properties: the career map greets the player with the first-time
// question, answered No, and its notice; the village's popup shows under
// the pointer; a click starts the village, "n" wins its first day, the end
// of the day is counted and continued, and "er" at the next start of day
// ends the restaurant. Back on the map the skill award and the unlocked
// scenario's notice open in turn, the hills rise, the village carries its
// finished mark and the towns glow. The menu's high scores show the
// player's score where "..." stood before, and the scenario map shows the
// unlocked photo in colour, glowing under the pointer.

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/data/HighScoreEntry.h"
#include "engine/data/HighScoreTables.h"
#include "engine/data/ScoreTable.h"
#include "tests/screen/DayLooks.h"
#include "tests/screen/GameRun.h"
#include "tests/screen/StagedProgram.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using namespace screen_test;

constexpr const char *PLAYER = "Chef";
constexpr const char *DEFAULTS_FILE = "properties/default.xml";
constexpr const char *CHEATS_OFF =
    R"(<Boolean id="CHEATS_ACTIVE" value="false"/>)";
constexpr const char *CHEATS_ON =
    R"(<Boolean id="CHEATS_ACTIVE" value="true"/>)";

// The cheat words of the game scene: the day won, the restaurant ended.
constexpr const char *WIN_DAY = "n";
constexpr const char *END_RESTAURANT = "er";

// The menu's mode and high-score buttons.
const Point CAREER{400, 277};
const Point SCENARIOS{400, 343};
const Point HIGH_SCORES{323, 459};

// The high scores, opened from the menu on the career page: its frame, its
// OK button, and the village's entry, the first: its three rows of a name
// and a score, "..." in both while the row has no entry.
const Look HIGH_SCORE_DIALOG = {{{94, 300}, {FRAME_RED}},
                                {{460, 466}, {YES_GREEN}}};
const Point HIGH_SCORE_OK{510, 466};
constexpr int32_t ROW_SPACING = 28;
Box scoreRow(int32_t row) {
  int32_t middle = 186 + ROW_SPACING * (row - 1);
  return {326, middle - 10, 600, middle + 10};
}
constexpr int32_t ROW_CHANGED_PIXELS = 20;

// The career map's questions and notices, centred and sized to their
// texts: the first-time question's "Yes" and "No", a notice's OK alone.
const Point FIRST_TIME_NO{484, 263};
const Point NO_BUTTON_EDGE{520, 263};
const Look FIRST_TIME_QUESTION = {{{260, 263}, {YES_GREEN}},
                                  {NO_BUTTON_EDGE, {NO_RED}}};
const Point NOTICE_OK{400, 263};
const Look NOTICE = {{{340, 263}, {YES_GREEN}}, {NO_BUTTON_EDGE, {CREAM}}};

// The career map: its back and tutorial buttons; the village button on
// the village overlay, and its popup at the village's popup place: the
// header strip, the lower strip and the paper.
const Point MAP_BACK{90, 34};
const Look CAREER_MAP = {{{40, 34}, {MENU_YELLOW}}, {{760, 34}, {MENU_YELLOW}}};
const Point VILLAGE{150, 528};
const Look VILLAGE_POPUP = {
    {{250, 385}, {FRAME_RED}}, {{260, 470}, {BUTTER}}, {{400, 500}, {CREAM}}};
// Away from every city the popup is gone.
const Point NO_CITY{400, 150};
const Box POPUP_PLACE{230, 370, 710, 500};

// The finished mark, a green badge 38 pixels left of the village.
const Look VILLAGE_FINISHED = {{{104, 528}, {YES_GREEN}},
                               {{112, 520}, {YES_GREEN}}};
// The hills' places where the risen town hill shows its grass, black under
// the shades before.
const Look HILLS_RISEN = {{{780, 420}, {YES_GREEN}}, {{780, 470}, {YES_GREEN}}};

// The award notice, centred, 460 x 340: its frame and OK button.
const Point AWARD_OK{400, 435};
const Look AWARD = {{{170, 300}, {FRAME_RED}}, {{340, 435}, {YES_GREEN}}};

// The scenario map: its introduction, centred, 460 x 230, and the first
// photo's slot, the market hall's, with its glow.
const Point INTRO_OK{393, 381};
const Look SCENARIO_INTRO = {{{170, 380}, {FRAME_RED}},
                             {{340, 381}, {YES_GREEN}}};
const Point FIRST_PHOTO{230, 200};
const Box FIRST_PHOTO_BOX{80, 100, 380, 300};
const Point SCENARIO_BACK{100, 558};

// Whether none of the look's places shows its colours.
bool showsNone(const WindowDump &dump, const Look &look) {
  return std::none_of(look.begin(), look.end(),
                      [&](const Spot &spot) { return shows(dump, {spot}); });
}

// What the run leaves in the player's files: the village's score, and the
// maps' progress: the village finished below its master score, the towns
// it unlocks, the market hall open.
constexpr const char *SCORE_TABLE = "CAREER_VILLAGE";
constexpr const char *SCORES_NODE = "highscoretables";
constexpr int32_t FINISHED = 3;
constexpr int32_t CITY_UNLOCKED = 2;
constexpr int32_t SCENARIO_UNLOCKED = 1;
const char *const UNLOCKED_TOWNS[] = {"TOWN_1", "TOWN_2", "TOWN_3"};

void expectScoreEntry(const std::filesystem::path &file) {
  SCOPED_TRACE(file.string());
  RefPtr<Document> document(new Document(""));
  ASSERT_TRUE(document->loadFile(file.string()));
  RefPtr<HighScoreTables> tables(new HighScoreTables());
  tables->readFrom(document->findNode(SCORES_NODE));
  ScoreTable *table = tables->getTable(SCORE_TABLE);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->entries.size(), 1u);
  EXPECT_EQ(table->entries[0]->playername, PLAYER);
  EXPECT_GT(table->entries[0]->score, 0);
}

// The state a map's stored progress gives a restaurant; -1 without one.
int32_t storedState(const Node &player, const std::string &progress,
                    const std::string &restaurant) {
  for (const RefPtr<Abstract> &item : player.findVector(progress).children) {
    if (item->name == restaurant) {
      return asNode(item.get()).findValue("state").toInt();
    }
  }
  return -1;
}

void expectStoredProgress(const std::filesystem::path &file) {
  SCOPED_TRACE(file.string());
  RefPtr<Document> profile(new Document(""));
  ASSERT_TRUE(profile->loadFile(file.string()));
  const Node &player = profile->findNode("player");
  EXPECT_EQ(storedState(player, "career_progress", "VILLAGE"), FINISHED);
  for (const char *town : UNLOCKED_TOWNS) {
    EXPECT_EQ(storedState(player, "career_progress", town), CITY_UNLOCKED)
        << town;
  }
  EXPECT_EQ(storedState(player, "scenario_progress", "MARKETHALL"),
            SCENARIO_UNLOCKED);
}

// A long day ends in a minute of cheat; the hills rise over three seconds.
constexpr auto DAY_LIMIT = 120s;

class CareerRunScreenTest : public ::testing::Test {};

TEST_F(CareerRunScreenTest,
       NewPlayerFinishesTheVillageAndFindsItsRewardsOnBothMaps) {
  namespace fs = std::filesystem;
  fs::path shots = fs::current_path() / "screenshots" / "career-run";
  fs::remove_all(shots);
  fs::create_directories(shots);
  fs::path work = fs::temp_directory_path() /
                  ("culinaro-career-run-" + std::to_string(getpid()));
  fs::path folders = work / "user";
  fs::path program = stageProgram(work / "game");
  ASSERT_TRUE(
      editStagedFile(work / "game", DEFAULTS_FILE, CHEATS_OFF, CHEATS_ON));
  VirtualScreen screen("1024x768x24");
  ASSERT_FALSE(screen.display.empty());
  {
    GameRun run(program.string(), screen, folders, shots, "career");
    ASSERT_TRUE(run.reachMenuAsNewPlayer(PLAYER));

    run.click(HIGH_SCORES);
    ASSERT_TRUE(run.waitForLook("05-high-scores-before", HIGH_SCORE_DIALOG));
    const WindowDump scoresBefore = run.lastShot();
    run.click(HIGH_SCORE_OK);
    ASSERT_TRUE(run.waitForLook("06-menu", MENU));

    run.click(CAREER);
    ASSERT_TRUE(run.waitForLook("07-first-time-question", FIRST_TIME_QUESTION));
    run.click(FIRST_TIME_NO);
    ASSERT_TRUE(
        run.waitFor("08-after-tutorial-notice", [](const WindowDump &dump) {
          return shows(dump, NOTICE) && !shows(dump, FIRST_TIME_QUESTION);
        }));
    run.click(NOTICE_OK);
    ASSERT_TRUE(run.waitFor("09-career-map", [](const WindowDump &dump) {
      return shows(dump, CAREER_MAP) && showsNone(dump, NOTICE);
    }));
    const WindowDump mapBefore = run.lastShot();
    run.moveTo(VILLAGE);
    ASSERT_TRUE(run.waitForLook("10-village-popup", VILLAGE_POPUP));
    run.moveTo(NO_CITY);
    ASSERT_TRUE(run.waitFor("11-popup-gone", [&](const WindowDump &dump) {
      return countChanged(mapBefore, dump, POPUP_PLACE) == 0;
    }));
    run.moveTo(VILLAGE);
    ASSERT_TRUE(run.waitForLook("12-village-popup-again", VILLAGE_POPUP));

    run.click(VILLAGE);
    ASSERT_TRUE(run.waitFor("13-first-day", [](const WindowDump &dump) {
      return shows(dump, START_DAY) && shows(dump, {{dayRing(1), {FRAME_RED}}});
    }));
    run.click(BEGIN);
    ASSERT_TRUE(run.waitFor("14-store-open", [](const WindowDump &dump) {
      return warmth(dump, QUIET_FLOOR) > DAY_WARMTH;
    }));
    run.answerWhenShown("late-shift-hint", LATE_SHIFT_HINT, HINT_CONTINUE);
    run.typeKeys(WIN_DAY);
    ASSERT_TRUE(run.waitFor(
        "15-night",
        [](const WindowDump &dump) {
          return warmth(dump, QUIET_FLOOR) < NIGHT_WARMTH;
        },
        DAY_LIMIT));
    ASSERT_TRUE(
        run.waitFor("16-end-of-day-counting", [](const WindowDump &dump) {
          return shows(dump, END_DAY_FRAME);
        }));
    run.click(COUNT_CLICK);
    ASSERT_TRUE(run.waitFor("17-count-completed", [](const WindowDump &dump) {
      return shows(dump, END_DAY_FRAME) && shows(dump, END_DAY_COUNTED);
    }));
    run.click(CONTINUE);
    ASSERT_TRUE(run.waitFor("18-second-day", [](const WindowDump &dump) {
      return shows(dump, START_DAY) && shows(dump, {{dayRing(2), {FRAME_RED}}});
    }));
    run.typeKeys(END_RESTAURANT);
    ASSERT_TRUE(run.waitForLook("19-restaurant-complete", SCENARIO_COMPLETE));
    run.click(COMPLETE_OK);

    ASSERT_TRUE(run.waitForLook("20-award", AWARD));
    run.click(AWARD_OK);
    ASSERT_TRUE(run.waitFor("21-scenario-unlocked", [](const WindowDump &dump) {
      return shows(dump, NOTICE) && !shows(dump, AWARD);
    }));
    run.click(NOTICE_OK);
    ASSERT_TRUE(run.waitFor("22-hills-risen", [](const WindowDump &dump) {
      return shows(dump, HILLS_RISEN) && shows(dump, VILLAGE_FINISHED) &&
             showsNone(dump, VILLAGE_POPUP);
    }));
    run.click(MAP_BACK);
    ASSERT_TRUE(run.waitForLook("23-menu", MENU));

    run.click(HIGH_SCORES);
    ASSERT_TRUE(run.waitForLook("24-high-scores-after", HIGH_SCORE_DIALOG));
    const WindowDump &scoresAfter = run.lastShot();
    EXPECT_GT(countChanged(scoresBefore, scoresAfter, scoreRow(1)),
              ROW_CHANGED_PIXELS);
    EXPECT_EQ(countChanged(scoresBefore, scoresAfter, scoreRow(2)), 0);
    EXPECT_EQ(countChanged(scoresBefore, scoresAfter, scoreRow(3)), 0);
    run.click(HIGH_SCORE_OK);
    ASSERT_TRUE(run.waitForLook("25-menu", MENU));

    run.click(SCENARIOS);
    ASSERT_TRUE(run.waitForLook("26-scenario-intro", SCENARIO_INTRO));
    run.click(INTRO_OK);
    ASSERT_TRUE(run.waitFor("27-scenario-map", [](const WindowDump &dump) {
      return !shows(dump, SCENARIO_INTRO);
    }));
    const WindowDump plainPhoto = run.lastShot();
    run.moveTo(FIRST_PHOTO);
    ASSERT_TRUE(run.waitFor("28-photo-glows", [&](const WindowDump &dump) {
      return countChanged(plainPhoto, dump, FIRST_PHOTO_BOX) > 100;
    }));
    run.click(SCENARIO_BACK);
    ASSERT_TRUE(run.waitForLook("29-menu", MENU));
    EXPECT_EQ(run.quitFromMenu("30-quit-question"), 0);
  }
  fs::path players = folders / "data/culinaro/players";
  expectScoreEntry(players / "scores.xml");
  expectStoredProgress(players / (std::string(PLAYER) + ".plr"));
  fs::remove_all(work);
}

} // namespace
