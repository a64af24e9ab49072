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
#include "tests/screen/CareerMapLooks.h"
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

// The cheat words of the game scene: the day won, the restaurant ended.
constexpr const char *WIN_DAY = "n";
constexpr const char *END_RESTAURANT = "er";

// The village's entry of the high scores, the first: its three rows of a
// name and a score, "..." in both while the row has no entry.
constexpr int32_t FIRST_ROW_Y = 204;
constexpr int32_t ROW_SPACING = 28;
constexpr int32_t ROW_HALF_HEIGHT = 11;
Box scoreRow(int32_t row) {
  int32_t middle = FIRST_ROW_Y + ROW_SPACING * (row - 1);
  return {319, middle - ROW_HALF_HEIGHT, 600, middle + ROW_HALF_HEIGHT};
}
constexpr int32_t ROW_CHANGED_PIXELS = 20;

// The village's popup stands at its place in the default properties: its
// header strip and its paper; a part of it that no other thing covers.
constexpr const char *POPUP_X = "POPUP_LOCATION_X_";
constexpr const char *POPUP_Y = "POPUP_LOCATION_Y_";
Look popupAt(Point place) {
  return {{{place.x + 30, place.y + 27}, {FRAME_RED}},
          {{place.x + 15, place.y + 70}, {CREAM}}};
}
Box popupArea(Point place) {
  return {place.x, place.y, place.x + 300, place.y + 150};
}
// Away from every city the popup is gone.
const Point NO_CITY{400, 150};

// The towns on the risen town hill: each glows, yellow over its houses.
const Point TOWNS[] = {{330, 431}, {500, 445}, {670, 427}};
constexpr int32_t TOWN_HALF_WIDTH = 52;
constexpr int32_t TOWN_HALF_HEIGHT = 40;
constexpr int32_t GLOW_PIXELS = 150;
int32_t yellowPixels(const WindowDump &dump, Point town) {
  int32_t count = 0;
  for (int32_t y = town.y - TOWN_HALF_HEIGHT; y < town.y + TOWN_HALF_HEIGHT;
       ++y) {
    for (int32_t x = town.x - TOWN_HALF_WIDTH; x < town.x + TOWN_HALF_WIDTH;
         ++x) {
      Rgb colour = dump.rgbAt(x, y);
      count += colour.red > 200 && colour.green > 150 && colour.blue < 150;
    }
  }
  return count;
}
bool townsGlow(const WindowDump &dump) {
  return std::all_of(std::begin(TOWNS), std::end(TOWNS), [&](Point town) {
    return yellowPixels(dump, town) > GLOW_PIXELS;
  });
}

// The finished mark, a green badge 38 pixels left of the village.
const Look VILLAGE_FINISHED = {{{104, 528}, {YES_GREEN}},
                               {{112, 520}, {YES_GREEN}}};
// The hills' places where the risen town hill shows its grass, black under
// the shades before.
const Look HILLS_RISEN = {{{780, 420}, {YES_GREEN}}, {{780, 470}, {YES_GREEN}}};

// The scenario map's first photo's slot, the market hall's, with its glow.
const Point FIRST_PHOTO{230, 200};
const Box FIRST_PHOTO_BOX{80, 100, 380, 300};
// The market hall's photo in colour: its awning's green and its kitchen's
// stone tiles.
const Look COLOUR_PHOTO = {{{120, 108}, {{70, 168, 104}}},
                           {{120, 140}, {{200, 192, 182}}}};
// The glow lies yellow over the photo's edges, the kitchen's tiles pale
// without it.
const Point PHOTO_EDGES[] = {{84, 140}, {376, 140}};
constexpr int32_t GLOW_WARMTH = 40;
bool photoGlows(const WindowDump &dump) {
  return std::all_of(std::begin(PHOTO_EDGES), std::end(PHOTO_EDGES),
                     [&](Point edge) {
                       Rgb colour = dump.rgbAt(edge.x, edge.y);
                       return colour.red - colour.blue > GLOW_WARMTH;
                     });
}

// The value of an integer of the properties text, -1 without one.
int32_t integerProperty(const std::string &text, const std::string &id) {
  const std::string start = "id=\"" + id + "\" value=\"";
  size_t at = text.find(start);
  return at == std::string::npos ? -1
                                 : std::stoi(text.substr(at + start.size()));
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
  ASSERT_TRUE(turnCheatsOn(work / "game"));
  const std::string defaults = readFile(work / "game" / DEFAULTS_FILE);
  auto popupPlaceOf = [&](const std::string &city) {
    return Point{integerProperty(defaults, POPUP_X + city),
                 integerProperty(defaults, POPUP_Y + city)};
  };
  const Point popupPlace = popupPlaceOf("VILLAGE");
  const Look villagePopup = popupAt(popupPlace);
  const Look firstTownPopup = popupAt(popupPlaceOf("TOWN_1"));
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
    ASSERT_TRUE(run.waitFor("10-notice-gone", stillIn(popupArea(popupPlace))));
    const WindowDump mapBefore = run.lastShot();
    run.moveTo(VILLAGE);
    ASSERT_TRUE(run.waitForLook("11-village-popup", villagePopup));
    run.moveTo(NO_CITY);
    ASSERT_TRUE(run.waitFor("12-popup-gone", [&](const WindowDump &dump) {
      return countChanged(mapBefore, dump, popupArea(popupPlace)) == 0;
    }));
    run.moveTo(VILLAGE);
    ASSERT_TRUE(run.waitForLook("13-village-popup-again", villagePopup));

    run.click(VILLAGE);
    ASSERT_TRUE(run.waitFor("14-first-day", [](const WindowDump &dump) {
      return shows(dump, START_DAY) && shows(dump, {{dayRing(1), {FRAME_RED}}});
    }));
    run.click(BEGIN);
    ASSERT_TRUE(run.waitFor("15-store-open", [](const WindowDump &dump) {
      return warmth(dump, QUIET_FLOOR) > DAY_WARMTH;
    }));
    run.answerWhenShown("late-shift-hint", LATE_SHIFT_HINT, HINT_CONTINUE);
    run.typeKeys(WIN_DAY);
    ASSERT_TRUE(run.waitFor(
        "16-night",
        [](const WindowDump &dump) {
          return warmth(dump, QUIET_FLOOR) < NIGHT_WARMTH;
        },
        DAY_LIMIT));
    ASSERT_TRUE(
        run.waitFor("17-end-of-day-counting", [](const WindowDump &dump) {
          return shows(dump, END_DAY_FRAME);
        }));
    run.click(COUNT_CLICK);
    ASSERT_TRUE(run.waitFor("18-count-completed", [](const WindowDump &dump) {
      return shows(dump, END_DAY_FRAME) && shows(dump, END_DAY_COUNTED);
    }));
    run.click(CONTINUE);
    ASSERT_TRUE(run.waitFor("19-second-day", [](const WindowDump &dump) {
      return shows(dump, START_DAY) && shows(dump, {{dayRing(2), {FRAME_RED}}});
    }));
    run.typeKeys(END_RESTAURANT);
    ASSERT_TRUE(run.waitForLook("20-restaurant-complete", SCENARIO_COMPLETE));
    run.click(COMPLETE_OK);

    ASSERT_TRUE(run.waitForLook("21-award", AWARD));
    run.click(AWARD_OK);
    ASSERT_TRUE(run.waitFor("22-scenario-unlocked", [](const WindowDump &dump) {
      return shows(dump, NOTICE) && !shows(dump, AWARD);
    }));
    run.click(NOTICE_OK);
    ASSERT_TRUE(run.waitFor("23-hills-risen", [&](const WindowDump &dump) {
      return shows(dump, HILLS_RISEN) && shows(dump, VILLAGE_FINISHED) &&
             showsNone(dump, villagePopup);
    }));
    // The town's popup waits for the rings round the towns to end; then
    // only their glow is yellow.
    run.moveTo(TOWNS[0]);
    ASSERT_TRUE(
        run.waitForLook("24-town-popup-after-the-rings", firstTownPopup));
    run.moveTo(NO_CITY);
    ASSERT_TRUE(run.waitFor("25-towns-glow", [&](const WindowDump &dump) {
      return showsNone(dump, firstTownPopup) && townsGlow(dump);
    }));
    run.click(MAP_BACK);
    ASSERT_TRUE(run.waitForLook("26-menu", MENU));

    run.click(HIGH_SCORES);
    ASSERT_TRUE(run.waitForLook("27-high-scores-after", HIGH_SCORE_DIALOG));
    const WindowDump &scoresAfter = run.lastShot();
    EXPECT_GT(countChanged(scoresBefore, scoresAfter, scoreRow(1)),
              ROW_CHANGED_PIXELS);
    EXPECT_EQ(countChanged(scoresBefore, scoresAfter, scoreRow(2)), 0);
    EXPECT_EQ(countChanged(scoresBefore, scoresAfter, scoreRow(3)), 0);
    run.click(HIGH_SCORE_OK);
    ASSERT_TRUE(run.waitForLook("28-menu", MENU));

    run.click(SCENARIOS);
    ASSERT_TRUE(run.waitForLook("29-scenario-intro", SCENARIO_INTRO));
    run.click(INTRO_OK);
    ASSERT_TRUE(run.waitFor("30-scenario-map", [](const WindowDump &dump) {
      return showsNone(dump, SCENARIO_INTRO);
    }));
    ASSERT_TRUE(run.waitFor("31-intro-gone", stillIn(FIRST_PHOTO_BOX)));
    EXPECT_TRUE(shows(run.lastShot(), COLOUR_PHOTO));
    EXPECT_FALSE(photoGlows(run.lastShot()));
    run.moveTo(FIRST_PHOTO);
    ASSERT_TRUE(run.waitFor("32-photo-glows", photoGlows));
    run.click(SCENARIO_BACK);
    ASSERT_TRUE(run.waitForLook("33-menu", MENU));
    EXPECT_EQ(run.quitFromMenu("34-quit-question"), 0);
  }
  fs::path players = folders / "data/culinaro/players";
  expectScoreEntry(players / "scores.xml");
  expectStoredProgress(players / (std::string(PLAYER) + ".plr"));
  fs::remove_all(work);
}

} // namespace
