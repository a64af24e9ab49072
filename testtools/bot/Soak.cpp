/*
 * Plays whole games through the harness and gathers what went wrong as lines in failures instead
 * of stopping at the first. Both playLevel and continueScenario have LevelRun append a game's days
 * to the shared table, judge the rows added since firstRow, then call afterGame, which brings the
 * program back to a map and checks the saved files. gamesPlayed goes up there and picks the random
 * stream of the next game. The caller runs unlockEverything first and plays nothing when it
 * returns false.
 */
#include "testtools/bot/Soak.h"

#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/Scene.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/OverallStats.h"
#include "game/day/RestaurantStats.h"
#include "game/screens/CareerMapScene.h"
#include "game/screens/CityRecord.h"
#include "game/screens/ScenarioMapScene.h"
#include "game/screens/ScenarioRecord.h"
#include "testtools/bot/BotHarness.h"
#include "testtools/bot/CheatWinner.h"
#include "testtools/bot/CompetentPlayer.h"
#include "testtools/bot/LevelRun.h"
#include "testtools/bot/RandomClicker.h"
#include "testtools/bot/SavedFiles.h"
#include "testtools/bot/SeedStreams.h"

#include <array>

namespace {

constexpr const char *TUTORIAL = "TUTORIAL";
constexpr const char *UNLOCK_WORD = "unlockall";
// The words the game takes while a day runs.
const std::vector<std::string> GAME_CHEAT_WORDS = {
    "n",  "rl", "rb", "tt", "er", "l1",     "l2",    "l3",
    "l4", "l5", "bo", "ms", "hc", "people", "score", "help"};
// Games of the clicker per level at most.
constexpr int32_t MOST_CLICKER_GAMES = 6;
constexpr int32_t STORED_DAY = 9;
constexpr int32_t LAST_CONTINUED_DAY = 12;
// Leaving a game through its menu, answered like a player would.
constexpr uint32_t LEAVE_CLICK_GAP_MS = 300;
constexpr uint32_t LEAVE_LIMIT_MS = 60000;
constexpr uint32_t SCENE_SWITCH_LIMIT_MS = 10000;
constexpr const char *MENU_BUTTON = "BUTTON_MENU";
constexpr const char *STOP_BUTTON = "BUTTON_MENU_STOP";
// The answer that leaves each dialog towards the map, first found first.
constexpr std::array<const char *, 7> LEAVING_ANSWERS = {
    "QUESTION_BUTTON_YES",  STOP_BUTTON,    "BUTTON_QUIT",
    "BUTTON_CONTINUE",      "BUTTON_BEGIN", "BUTTON_OK",
    "BUTTON_CLICK_CONTINUE"};

// Career cities are recognised through the live career map: without it only the table city counts
// as career, and a name that matches nothing falls to the scenarios.
GameMode modeOf(const std::string &level) {
  if (level == TUTORIAL) {
    return GameMode::Tutorial;
  }
  const CareerMapScene *map = CareerMapScene::instance();
  if (level == CareerMapScene::TABLE_CITY ||
      (map != nullptr && map->findCity(level) != nullptr)) {
    return GameMode::Career;
  }
  return GameMode::Scenario;
}

// A map counts only when no game flow remains and no scene switch is pending; a map still on
// screen while another scene is requested would otherwise pass for a finished return.
bool onAMap(BotHarness &harness) {
  Scene *scene = harness.currentScene();
  SceneManager *scenes = SceneManager::instance();
  return GameFlow::instance() == nullptr && scene != nullptr &&
         scenes->getRequested() == nullptr &&
         (scene == CareerMapScene::instance() ||
          scene == ScenarioMapScene::instance());
}

bool showScene(BotHarness &harness, Scene *scene) {
  SceneManager *scenes = SceneManager::instance();
  if (scene == nullptr) {
    return false;
  }
  scenes->switchScene(scene->name);
  for (uint32_t start = harness.now();
       harness.now() - start < SCENE_SWITCH_LIMIT_MS && !harness.hasQuit();) {
    harness.frame();
    if (scenes->getCurrent() == scene && scenes->getRequested() == nullptr) {
      return true;
    }
  }
  return false;
}

} // namespace

Soak::Soak(BotHarness &harness, uint64_t seed, bool cheats)
    : harness(harness), seed(seed), cheats(cheats) {}

// The order matters to the caller: culinaro_soak takes the last entry as the scenario to continue
// when none is named.
std::vector<std::string> Soak::knownLevels() {
  std::vector<std::string> levels;
  if (const CareerMapScene *map = CareerMapScene::instance()) {
    for (const auto &city : map->cities) {
      levels.push_back(city->name);
    }
  }
  levels.push_back(CareerMapScene::TABLE_CITY);
  levels.push_back(TUTORIAL);
  if (const ScenarioMapScene *map = ScenarioMapScene::instance()) {
    for (const auto &record : map->records) {
      levels.push_back(record->name);
    }
  }
  return levels;
}

bool Soak::unlockEverything() {
  CareerMapScene *careerMap = CareerMapScene::instance();
  ScenarioMapScene *scenarioMap = ScenarioMapScene::instance();
  if (!showScene(harness, careerMap) || scenarioMap == nullptr) {
    failures.push_back("the career map did not come up");
    return false;
  }
  if (cheats) {
    harness.typeText(UNLOCK_WORD);
    harness.frame();
  } else {
    careerMap->unlockAllCities();
    scenarioMap->unlockAll();
  }
  // The scenario map reads its records again from the profile when shown.
  scenarioMap->reloadRecords();
  // The result is read back from the records, so both ways of unlocking meet the same test; one
  // record below UNLOCKED is enough for a failure.
  bool unlocked = true;
  for (const auto &city : careerMap->cities) {
    unlocked = unlocked && city->state >= CityRecord::UNLOCKED;
  }
  for (const auto &record : scenarioMap->records) {
    unlocked = unlocked && record->state >= ScenarioRecord::UNLOCKED;
  }
  if (!unlocked) {
    failures.push_back("a city or scenario stayed locked");
  }
  return unlocked;
}

void Soak::playLevel(const std::string &level) {
  const GameMode mode = modeOf(level);
  {
    CompetentPlayer bot;
    LevelRun run(harness, bot, "competent");
    const size_t firstRow = table.rows().size();
    // mix takes the game's number as the stream: on a fresh Soak the first level's competent game
    // uses stream 0, its first clicker game stream 1. The number of clicker games varies, so it
    // shifts the seeds of the levels after it.
    run.play(mode, level, static_cast<uint32_t>(mix(seed, gamesPlayed)),
             DAYS_PER_GAME, table);
    checkDays(firstRow, level + " competent");
    afterGame(level + " competent");
  }
  // The clicker leaves many a game early through the menu: the level
  // starts again from the map until its days have ended.
  // The tutorial's day, held open by a player who follows no hint, runs
  // to its limit once.
  int32_t daysEnded = 0;
  const int32_t mostGames = mode == GameMode::Tutorial ? 1 : MOST_CLICKER_GAMES;
  for (int32_t games = 0; daysEnded < DAYS_PER_GAME && games < mostGames;
       ++games) {
    RandomClicker clicker(
        mix(seed, gamesPlayed),
        cheats ? GAME_CHEAT_WORDS : std::vector<std::string>{}, {STOP_BUTTON});
    LevelRun run(harness, clicker, "clicker");
    const size_t firstRow = table.rows().size();
    // Only the days still owed are asked for: if the first game ended one day of two, the next is
    // played for one.
    run.play(mode, level, static_cast<uint32_t>(mix(seed, gamesPlayed)),
             DAYS_PER_GAME - daysEnded, table);
    harness.setFrameLength(BotHarness::FRAME_MS);
    for (size_t row = firstRow; row < table.rows().size(); ++row) {
      DayResult result = table.rows()[row].result;
      // Won and lost days add 1, other results 0, and those days are owed again in the next game.
      daysEnded += result == DayResult::Won || result == DayResult::Lost;
    }
    checkDays(firstRow, level + " clicker");
    afterGame(level + " clicker");
  }
}

void Soak::continueScenario(const std::string &scenario) {
  const std::string game = scenario + " from day " + std::to_string(STORED_DAY);
  // The map reads its records anew when shown: the record is looked up
  // after.
  ScenarioMapScene *map = ScenarioMapScene::instance();
  ScenarioRecord *record =
      showScene(harness, map) ? map->findScenario(scenario) : nullptr;
  if (record == nullptr) {
    failures.push_back(game + ": the scenario map or the scenario is missing");
    return;
  }
  // The game stored as the map stores one left on that day.
  RefPtr<OverallStats> stored(new OverallStats);
  stored->currentDay = STORED_DAY;
  record->furthestDay = STORED_DAY;
  record->continueGame = true;
  record->restaurantStats = RestaurantStats::write(*stored);
  // The record has to reach the profile before the list is saved; reloadRecords below then reads
  // it back from there.
  map->saveProgress();
  PlayerManager::markCurrentChanged();
  PlayerManager::instance()->saveList();
  // Continued from what the profile holds.
  map->reloadRecords();
  // Looked up again because the reload may have replaced the records, leaving the earlier pointer
  // stale.
  record = map->findScenario(scenario);
  if (record == nullptr || !record->continueGame) {
    failures.push_back(game + ": the stored game did not read back");
    return;
  }
  // This game is started from the map and not by run.play, which takes a seed, so the seeding
  // happens here, before startScenario.
  harness.reseed(static_cast<uint32_t>(mix(seed, gamesPlayed)));
  map->startScenario(*record, true);
  for (uint32_t start = harness.now();
       harness.now() - start < SCENE_SWITCH_LIMIT_MS &&
       harness.currentScene() != harness.gameScene();) {
    harness.frame();
  }
  if (GameFlow::instance() == nullptr) {
    failures.push_back(game + ": the game did not start");
    return;
  }
  CheatWinner winner;
  LevelRun run(harness, winner, "cheat winner");
  const size_t firstRow = table.rows().size();
  // From day 9 to day 12 makes 12 - 9 + 1 = 4 days.
  run.playStarted(GameMode::Scenario, scenario, 0,
                  LAST_CONTINUED_DAY - STORED_DAY + 1, table);
  checkDays(firstRow, game);
  // The rows must run 9, 10, 11, 12, all won; the first that does not fit ends the walk. Four good
  // rows leave day at 13. If day 11 is lost, day stays at 11 and the check after the loop adds a
  // line of its own.
  int32_t day = STORED_DAY;
  for (size_t row = firstRow; row < table.rows().size(); ++row, ++day) {
    const DayOutcome &outcome = table.rows()[row];
    if (outcome.day != day || outcome.result != DayResult::Won) {
      failures.push_back(game + ": day " + std::to_string(outcome.day) +
                         " came " + dayResultName(outcome.result) +
                         " where day " + std::to_string(day) +
                         " should be won");
      break;
    }
  }
  if (day <= LAST_CONTINUED_DAY) {
    failures.push_back(game + ": the game did not reach day " +
                       std::to_string(LAST_CONTINUED_DAY));
  }
  afterGame(game);
}

// Judges only whether the days ended: a lost day passes here, and continueScenario checks for wins
// itself.
void Soak::checkDays(size_t firstRow, const std::string &game) {
  for (size_t row = firstRow; row < table.rows().size(); ++row) {
    const DayOutcome &outcome = table.rows()[row];
    // The tutorial's clock moves with the hints the player follows: a
    // player who follows none holds its day open.
    const bool heldOpen =
        outcome.result == DayResult::TimedOut && outcome.level == TUTORIAL;
    if (heldOpen) {
      continue;
    }
    if (outcome.result == DayResult::TimedOut ||
        outcome.result == DayResult::NotStarted) {
      failures.push_back(game + ": day " + std::to_string(outcome.day) + " " +
                         dayResultName(outcome.result));
    }
  }
}

void Soak::afterGame(const std::string &game) {
  // Counted before the early return, so the next game gets a new stream even when this one could
  // not be left.
  ++gamesPlayed;
  if (!leaveGame()) {
    Scene *scene = harness.currentScene();
    const Dialog *dialog = harness.openDialog();
    failures.push_back(
        game + ": the game did not go back to its map (" +
        (harness.hasQuit()  ? std::string("the program quit")
         : scene != nullptr ? scene->name + " shown"
                            : std::string("no scene")) +
        (dialog != nullptr ? ", " + dialog->name + " open" : std::string()) +
        ")");
    return;
  }
  for (const std::string &mismatch : savedFilesMismatches()) {
    failures.push_back(game + ": " + mismatch);
  }
}

// Looks at the state anew each frame and clicks in rounds at least 300 ms apart, so dialogs that
// follow one another are answered in turn until a map is up. Without a game flow it clicks nothing
// and just waits for the map.
bool Soak::leaveGame() {
  uint32_t lastClick = 0;
  for (uint32_t start = harness.now();
       harness.now() - start < LEAVE_LIMIT_MS && !harness.hasQuit();) {
    if (onAMap(harness)) {
      return true;
    }
    if (GameFlow::instance() != nullptr &&
        harness.now() - lastClick >= LEAVE_CLICK_GAP_MS) {
      lastClick = harness.now();
      // A dialog without a leaving answer (a hint waiting for the player)
      // leaves the menu button free.
      Dialog *dialog = harness.openDialog();
      bool answered = false;
      // The order decides when a dialog has several of these buttons: a yes is tried before a
      // continue. When clickOn returns false, the next name gets its turn.
      for (const char *answer : LEAVING_ANSWERS) {
        if (dialog != nullptr &&
            harness.clickOn(dialog->findComponent(answer))) {
          answered = true;
          break;
        }
      }
      if (!answered) {
        GameScene *scene = harness.gameScene();
        if (scene == nullptr ||
            !harness.clickOn(scene->findComponent(MENU_BUTTON))) {
          harness.clickOn(dialog);
        }
      }
    }
    harness.frame();
  }
  // The last frame may have brought up the map just as the time ran out.
  return onAMap(harness);
}
