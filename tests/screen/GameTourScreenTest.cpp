// A tour of the whole game on the real program with the built content and
// the cheat words on in the run's copy of the default properties, taking a
// screenshot of every scene and of each dialog the other screen tests do
// not reach. A new player opens the settings' about box, finds no scenario
// open yet, takes the tutorial from the career map's first-time question
// and leaves it through the game menu. A player who has finished every
// city but the big city opens a restaurant of each career group, the table
// city and a scenario: a lost day, the pause, the game menu's help and the
// stop question on the way.

#include "tests/screen/CareerMapLooks.h"
#include "tests/screen/DayLooks.h"
#include "tests/screen/GameRun.h"
#include "tests/screen/StagedProfile.h"
#include "tests/screen/StagedProgram.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace screen_test;

constexpr const char *PLAYER = "Chef";
constexpr const char *PLAYERS_FOLDER = "data/culinaro/players";

// The cheat words: the day lost (it ends at once), the table city opened
// from the career map.
constexpr const char *LOSE_DAY = "rl";
constexpr const char *TABLE_CITY = "tablecity";

// The settings, centred, 500 x 350: its frame and OK button; its about
// button opens the about box over it, 440 x 250: its frame and OK button.
const Look SETTINGS_DIALOG = {{{154, 300}, {FRAME_RED}},
                              {{345, 442}, {YES_GREEN}}};
const Point SETTINGS_ABOUT{250, 442};
const Point SETTINGS_CANCEL{548, 442};
const Look ABOUT_DIALOG = {{{184, 300}, {FRAME_RED}},
                           {{340, 371}, {YES_GREEN}}};
const Point ABOUT_OK{400, 371};

// The locks over the first page's photos while their scenarios are shut.
const Look PHOTOS_LOCKED = {{{230, 205}, {MENU_YELLOW}},
                            {{570, 205}, {MENU_YELLOW}},
                            {{230, 425}, {MENU_YELLOW}}};
const Point SECOND_PHOTO{570, 200};

// Where the maps' notices and the settings stand; a part of the career
// map's grass under the high scores, away from the glowing cities.
const Box NOTICE_AREA{170, 100, 630, 420};
const Box SETTINGS_AREA{150, 160, 650, 470};
const Box QUIET_GRASS{560, 440, 700, 520};

// A wait for the look that lasts until the box has stopped changing: the
// fade that brought it has ended.
std::function<bool(const WindowDump &)> showsStill(const Look &look, Box box) {
  auto still = stillIn(box);
  return [look, still](const WindowDump &dump) {
    return still(dump) && shows(dump, look);
  };
}

// The career map with every hill risen, one city of each group where the
// staged player's progress puts it; the finished marks of the village and
// of the second small city.
const Point TOWN{330, 405};
const Point SMALL_CITY{190, 325};
const Point BIG_CITY{420, 235};
const Look CITIES_FINISHED = {{{104, 528}, {YES_GREEN}},
                              {{372, 303}, {YES_GREEN}}};

// The lines of a hint's text: the next hint's differ from the last one's.
const Box HINT_TEXT{240, 260, 560, 310};
constexpr int32_t HINT_TEXT_CHANGE = 100;

// A day lost by its cheat ends with the shift's closing walk.
constexpr auto DAY_LIMIT = 120s;

// Opening, losing and stopping restaurants changes no state of the staged
// progress: every city and scenario keeps the state it was staged with.
void expectStagedProgressKept(const std::filesystem::path &file) {
  SCOPED_TRACE(file.string());
  RefPtr<Document> profile(new Document(""));
  ASSERT_TRUE(profile->loadFile(file.string()));
  const Node &player = profile->findNode("player");
  // The lost day had the game write the file again, with the records the
  // staged one lacks.
  EXPECT_TRUE(player.contains("overall_stats"));
  const std::vector<RefPtr<Abstract>> &cities =
      player.findVector("career_progress").children;
  ASSERT_FALSE(cities.empty());
  for (size_t index = 0; index < cities.size(); ++index) {
    bool last = index + 1 == cities.size();
    EXPECT_EQ(asNode(cities[index].get()).findValue("state").toInt(),
              last ? StagedProfile::CITY_UNLOCKED
                   : StagedProfile::CITY_FINISHED)
        << cities[index]->name;
  }
  const std::vector<RefPtr<Abstract>> &scenarios =
      player.findVector("scenario_progress").children;
  ASSERT_FALSE(scenarios.empty());
  for (const RefPtr<Abstract> &scenario : scenarios) {
    EXPECT_EQ(asNode(scenario.get()).findValue("state").toInt(),
              StagedProfile::SCENARIO_UNLOCKED)
        << scenario->name;
  }
}

struct Tour {
  std::filesystem::path shots;
  std::filesystem::path work;
  std::filesystem::path program;
};

// The run's folders and the staged program with the cheat words on.
Tour startTour(const std::string &name) {
  namespace fs = std::filesystem;
  Tour tour;
  tour.shots = fs::current_path() / "screenshots" / name;
  fs::remove_all(tour.shots);
  fs::create_directories(tour.shots);
  tour.work = fs::temp_directory_path() /
              ("culinaro-" + name + "-" + std::to_string(getpid()));
  tour.program = stageProgram(tour.work / "game");
  EXPECT_TRUE(turnCheatsOn(tour.work / "game"));
  return tour;
}

// The start of a career restaurant's first day rings its first coin; a
// scenario's days are not counted out.
const Look FIRST_DAY_RINGED = {{dayRing(1), {FRAME_RED}}};

bool dayIsOpen(const WindowDump &dump) {
  return shows(dump, DAY_OPEN) && !shows(dump, START_DAY);
}

// From a click that starts a restaurant to its open day.
bool openRestaurant(GameRun &run, const std::string &step,
                    const Look &dayRow = FIRST_DAY_RINGED) {
  if (!run.waitFor(step + "-start-of-day", [&](const WindowDump &dump) {
        return shows(dump, START_DAY) && shows(dump, dayRow);
      })) {
    return false;
  }
  run.click(BEGIN);
  return run.waitFor(step + "-open", dayIsOpen);
}

// The game menu's stop and the question's "Yes", back to `map`.
bool stopRestaurant(GameRun &run, const std::string &step, const Look &map) {
  run.click(GAME_MENU);
  if (!run.waitForLook(step + "-game-menu", GAME_MENU_DIALOG)) {
    return false;
  }
  run.click(GAME_MENU_STOP);
  if (!run.waitForLook(step + "-stop-question", QUIT_QUESTION)) {
    return false;
  }
  run.click(QUIT_YES);
  return run.waitFor(step + "-back-on-the-map", [&](const WindowDump &dump) {
    return shows(dump, map) && !shows(dump, QUIT_QUESTION);
  });
}

TEST(GameTourScreenTest, NewPlayerMeetsTheAboutBoxTheShutScenariosAndTutorial) {
  Tour tour = startTour("tour-new-player");
  VirtualScreen screen("1024x768x24");
  ASSERT_FALSE(screen.display.empty());
  {
    GameRun run(tour.program.string(), screen, tour.work / "user", tour.shots,
                "new");
    ASSERT_TRUE(run.reachMenuAsNewPlayer(PLAYER));

    run.click(SETTINGS);
    ASSERT_TRUE(
        run.waitFor("05-settings", showsStill(SETTINGS_DIALOG, SETTINGS_AREA)));
    run.click(SETTINGS_ABOUT);
    ASSERT_TRUE(run.waitForLook("06-about", ABOUT_DIALOG));
    run.click(ABOUT_OK);
    ASSERT_TRUE(run.waitFor("07-settings-again", [](const WindowDump &dump) {
      return shows(dump, SETTINGS_DIALOG) && !shows(dump, ABOUT_DIALOG);
    }));
    run.click(SETTINGS_CANCEL);
    ASSERT_TRUE(run.waitForLook("08-menu", MENU));

    run.click(SCENARIOS);
    ASSERT_TRUE(run.waitFor("09-nothing-unlocked", [](const WindowDump &dump) {
      return shows(dump, SCENARIO_INTRO) && shows(dump, SCENARIO_MAP);
    }));
    run.click(INTRO_OK);
    ASSERT_TRUE(
        run.waitFor("10-scenario-map-locked", [](const WindowDump &dump) {
          return !shows(dump, SCENARIO_INTRO) && shows(dump, PHOTOS_LOCKED);
        }));
    run.click(SCENARIO_BACK);
    ASSERT_TRUE(run.waitForLook("11-menu", MENU));

    // "Yes" to the first-time question starts the tutorial, whose hints
    // open one after the other; the game menu leaves it for the map.
    run.click(CAREER);
    ASSERT_TRUE(run.waitForLook("12-first-time-question", FIRST_TIME_QUESTION));
    run.click(FIRST_TIME_YES);
    ASSERT_TRUE(run.waitForLook("13-tutorial-hint", HINT));
    const WindowDump firstHint = run.lastShot();
    run.click(HINT_CONTINUE);
    ASSERT_TRUE(
        run.waitFor("14-tutorial-next-hint", [&](const WindowDump &dump) {
          return shows(dump, HINT) &&
                 countChanged(firstHint, dump, HINT_TEXT) > HINT_TEXT_CHANGE;
        }));
    run.click(GAME_MENU);
    ASSERT_TRUE(run.waitForLook("15-tutorial-game-menu", GAME_MENU_DIALOG));
    run.click(GAME_MENU_STOP);
    ASSERT_TRUE(run.waitFor("16-career-begins", [](const WindowDump &dump) {
      return shows(dump, CAREER_MAP) && shows(dump, NOTICE);
    }));
    run.click(NOTICE_OK);
    ASSERT_TRUE(run.waitFor("17-notice-closing", [](const WindowDump &dump) {
      return shows(dump, CAREER_MAP) && showsNone(dump, NOTICE);
    }));
    ASSERT_TRUE(run.waitFor("18-career-map", stillIn(NOTICE_AREA)));
    run.click(MAP_BACK);
    ASSERT_TRUE(run.waitForLook("19-menu", MENU));
    EXPECT_EQ(run.quitFromMenu("20-quit-question"), 0);
  }
  std::filesystem::remove_all(tour.work);
}

TEST(GameTourScreenTest, AdvancedPlayerOpensARestaurantOfEveryKind) {
  Tour tour = startTour("tour-advanced-player");
  ASSERT_TRUE(StagedProfile::write(
      tour.work / "game", tour.work / "user" / PLAYERS_FOLDER, PLAYER));
  VirtualScreen screen("1024x768x24");
  ASSERT_FALSE(screen.display.empty());
  {
    GameRun run(tour.program.string(), screen, tour.work / "user", tour.shots,
                "advanced");
    // A player on file: no full-screen question, no name asked.
    ASSERT_TRUE(run.findWindow());
    ASSERT_TRUE(run.waitForLook("01-loaded", LOADED));
    run.click(LOADED_CLICK);
    ASSERT_TRUE(run.waitForLook("02-menu", MENU));

    // Every hill stands risen at once, every city but the big one finished.
    run.click(CAREER);
    Look finishedMap = CAREER_MAP;
    finishedMap.insert(finishedMap.end(), CITIES_FINISHED.begin(),
                       CITIES_FINISHED.end());
    ASSERT_TRUE(
        run.waitFor("03-career-map", showsStill(finishedMap, QUIET_GRASS)));

    // The village's day lost: the quit goes to the map's high scores.
    run.click(VILLAGE);
    ASSERT_TRUE(openRestaurant(run, "04-village"));
    run.typeKeys(LOSE_DAY);
    ASSERT_TRUE(run.waitFor(
        "05-village-day-lost",
        [](const WindowDump &dump) { return shows(dump, GAME_OVER); },
        DAY_LIMIT));
    run.click(GAME_OVER_QUIT);
    ASSERT_TRUE(run.waitFor("06-high-scores", [](const WindowDump &dump) {
      return shows(dump, HIGH_SCORE_DIALOG) && !shows(dump, GAME_OVER);
    }));
    run.click(HIGH_SCORE_OK);
    ASSERT_TRUE(
        run.waitFor("07-high-scores-closing", [](const WindowDump &dump) {
          return shows(dump, CAREER_MAP) && !shows(dump, HIGH_SCORE_DIALOG);
        }));
    ASSERT_TRUE(run.waitFor("07-career-map", stillIn(QUIET_GRASS)));

    // A town: the pause and the game menu's help on the way out.
    run.click(TOWN);
    ASSERT_TRUE(openRestaurant(run, "08-town"));
    run.click(PAUSE);
    ASSERT_TRUE(run.waitForLook("09-town-paused", PAUSED));
    run.click(PAUSE_END_CLICK);
    ASSERT_TRUE(run.waitFor("10-town-pause-ended", dayIsOpen));
    run.click(GAME_MENU);
    ASSERT_TRUE(run.waitForLook("11-town-game-menu", GAME_MENU_DIALOG));
    run.click(GAME_MENU_HELP);
    ASSERT_TRUE(run.waitForLook("12-town-help", HELP_DIALOG));
    run.click(HELP_OK);
    ASSERT_TRUE(
        run.waitFor("13-town-game-menu-again", [](const WindowDump &dump) {
          return shows(dump, GAME_MENU_DIALOG) && !shows(dump, HELP_DIALOG);
        }));
    run.click(GAME_MENU_CONTINUE);
    ASSERT_TRUE(run.waitFor("14-town-open-again", dayIsOpen));
    ASSERT_TRUE(stopRestaurant(run, "15-town", CAREER_MAP));

    run.click(SMALL_CITY);
    ASSERT_TRUE(openRestaurant(run, "16-small-city"));
    ASSERT_TRUE(stopRestaurant(run, "17-small-city", CAREER_MAP));
    run.click(BIG_CITY);
    ASSERT_TRUE(openRestaurant(run, "18-big-city"));
    ASSERT_TRUE(stopRestaurant(run, "19-big-city", CAREER_MAP));
    run.typeKeys(TABLE_CITY);
    ASSERT_TRUE(openRestaurant(run, "20-table-city"));
    ASSERT_TRUE(stopRestaurant(run, "21-table-city", CAREER_MAP));
    run.click(MAP_BACK);
    ASSERT_TRUE(run.waitForLook("22-menu", MENU));

    // The scenario map's photos stand open: the locks are gone (the photos
    // may show the locks' yellow somewhere of their own).
    run.click(SCENARIOS);
    ASSERT_TRUE(run.waitForLook("23-scenario-intro", SCENARIO_INTRO));
    run.click(INTRO_OK);
    ASSERT_TRUE(run.waitFor("24-intro-closing", [](const WindowDump &dump) {
      return shows(dump, SCENARIO_MAP) && !shows(dump, SCENARIO_INTRO) &&
             !shows(dump, PHOTOS_LOCKED);
    }));
    ASSERT_TRUE(run.waitFor("24-scenario-map", stillIn(NOTICE_AREA)));
    run.click(SECOND_PHOTO);
    ASSERT_TRUE(openRestaurant(run, "25-scenario", {}));
    ASSERT_TRUE(stopRestaurant(run, "26-scenario", SCENARIO_MAP));
    run.click(SCENARIO_BACK);
    ASSERT_TRUE(run.waitForLook("27-menu", MENU));
    EXPECT_EQ(run.quitFromMenu("28-quit-question"), 0);
  }
  expectStagedProgressKept(tour.work / "user" / PLAYERS_FOLDER /
                           (std::string(PLAYER) + ".plr"));
  std::filesystem::remove_all(tour.work);
}

} // namespace
