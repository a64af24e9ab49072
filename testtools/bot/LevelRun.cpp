#include "testtools/bot/LevelRun.h"

#include "engine/graphics/SceneManager.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/Scene.h"
#include "game/day/DayClock.h"
#include "game/day/DayGoals.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/screens/CareerMapScene.h"
#include "game/screens/ScenarioMapScene.h"
#include "testtools/bot/BotHarness.h"
#include "testtools/bot/BotPlayer.h"
#include "testtools/bot/PeopleStates.h"

#include <cstdio>
#include <utility>

namespace {

constexpr const char *GAME_OVER_DIALOG = "DIALOG_GAMEOVER";
// Enough for any scene switch's fade.
constexpr int32_t SETTLE_FRAMES = 500;
// A day without an end of its own (a shift of -1) still gets this long.
constexpr uint32_t ENDLESS_SHIFT_LIMIT_MS = 300000;

bool gameOverShown(GameScene *game) {
  for (const RefPtr<Dialog> &dialog : game->getOpenDialogs()) {
    if (dialog->name == GAME_OVER_DIALOG) {
      return true;
    }
  }
  return false;
}

uint32_t dayLimit() {
  RestaurantState *state = RestaurantState::instance();
  int32_t shift =
      state != nullptr && state->clock ? state->clock->shiftDuration : -1;
  uint32_t longest =
      shift >= 0 ? static_cast<uint32_t>(shift) : ENDLESS_SHIFT_LIMIT_MS;
  return longest + LevelRun::DAY_SLACK_MS;
}

} // namespace

LevelRun::LevelRun(BotHarness &harness, BotPlayer &player,
                   std::string playerName)
    : harness(harness), player(player), playerName(std::move(playerName)) {}

DayOutcome LevelRun::today(DayResult result) const {
  DayOutcome outcome;
  outcome.level = level;
  outcome.seed = seed;
  outcome.player = playerName;
  outcome.result = result;
  if (const LevelDescription *description = LevelDescription::instance()) {
    outcome.day = description->currentDay;
  }
  if (const DayGoals *goals = DayGoals::instance()) {
    outcome.target = goals->moneyTarget;
  }
  if (const RestaurantState *state = RestaurantState::instance()) {
    outcome.earned = state->counters.moneyEarned;
    outcome.served = state->counters.customersServed;
    outcome.leftAngry = state->counters.customersLeft;
  }
  return outcome;
}

bool LevelRun::play(GameMode mode, const std::string &levelName,
                    uint32_t gameSeed, int32_t days, OutcomeTable &table) {
  harness.reseed(gameSeed);
  if (!harness.startLevel(mode, levelName)) {
    DayOutcome outcome;
    outcome.level = levelName;
    outcome.seed = gameSeed;
    outcome.player = playerName;
    table.add(outcome);
    return false;
  }
  playStarted(mode, levelName, gameSeed, days, table);
  return true;
}

void LevelRun::playStarted(GameMode mode, const std::string &levelName,
                           uint32_t gameSeed, int32_t days,
                           OutcomeTable &table) {
  level = levelName;
  seed = gameSeed;
  backOnMap = false;
  GameScene *game = harness.gameScene();
  Scene *map = mode == GameMode::Scenario
                   ? static_cast<Scene *>(ScenarioMapScene::instance())
                   : static_cast<Scene *>(CareerMapScene::instance());
  int32_t played = 0;
  bool dayRecorded = false;
  bool lost = false;
  // The day's running time: from the store's opening, stopped by the pause.
  // A day begun again (a cheat word's jump) starts it again: its clock is
  // new or has gone back.
  uint32_t dayTime = 0;
  const DayClock *dayClock = nullptr;
  int32_t clockTime = 0;
  while (played < days && !harness.hasQuit()) {
    player.act(harness);
    uint32_t before = harness.now();
    harness.frame();
    GameFlow *flow = GameFlow::instance();
    if (flow != nullptr && !flow->paused && !flow->halted) {
      dayTime += harness.now() - before;
    }
    if (const RestaurantState *state = RestaurantState::instance()) {
      const DayClock *clock = state->clock.get();
      if (clock != dayClock ||
          (clock != nullptr && clock->elapsed < clockTime)) {
        dayTime = 0;
      }
      dayClock = clock;
      clockTime = clock != nullptr ? clock->elapsed : 0;
    }
    if (flow == nullptr) {
      // Back on the map: the tutorial's day and a finished or quit game.
      backOnMap = settlesOn(map);
      if (!dayRecorded) {
        table.add(today(DayResult::BackOnMap));
      }
      return;
    }
    if (flow->dayEnded && !dayRecorded) {
      lost = gameOverShown(game);
      table.add(today(lost ? DayResult::Lost : DayResult::Won));
      dayRecorded = true;
      played += 1;
      if (lost) {
        break;
      }
    } else if (!flow->dayEnded && dayRecorded) {
      dayRecorded = false;
      dayTime = 0;
    } else if (!flow->dayEnded && dayTime > dayLimit()) {
      table.add(today(DayResult::TimedOut));
      std::fprintf(stderr, "%s day %d did not end in time; the people:\n",
                   level.c_str(), LevelDescription::instance()->currentDay);
      printPeople(stderr);
      return;
    }
  }
  // A lost game is left through its dialog, as the player answers it; a
  // game left running is left by the next start.
  for (uint32_t start = harness.now();
       lost && GameFlow::instance() != nullptr && !harness.hasQuit() &&
       harness.now() - start < DAY_SLACK_MS;) {
    player.act(harness);
    harness.frame();
  }
  backOnMap = settlesOn(map);
}

bool LevelRun::settlesOn(Scene *scene) {
  // The game is taken down early in the fade back, before the map is
  // current.
  SceneManager *scenes = SceneManager::instance();
  auto shown = [&] {
    return harness.currentScene() == scene && scenes->getRequested() == nullptr;
  };
  for (int32_t frames = 0;
       frames < SETTLE_FRAMES && !harness.hasQuit() && !shown(); ++frames) {
    harness.frame();
  }
  return shown();
}
