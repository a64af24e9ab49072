// Whole games of the shipped career and scenario levels through the real
// game scene and scene manager, with frame times, clicks, pauses, focus
// losses and dialog answers drawn from one seed: every day ends within its
// shift and a bound, the money never goes below 0, and (in the sanitizer
// build) nothing leaks.
//
// The days are played in three shards side by side, each from a seed of
// its own. CULINARO_SOAK_DAYS sets the number of days of all shards (more
// than the default for a long run); CULINARO_SOAK_SEED replays the seed a
// shard printed, with the same number of days.

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Dialog.h"
#include "game/day/DayClock.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/Register.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/TreatButton.h"
#include "testtools/bot/ClickTargets.h"
#include "tests/property/DayRestaurant.h"
#include "tests/property/GameSession.h"
#include "testtools/bot/SeedStreams.h"
#include "tests/property/VisitBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t DEFAULT_DAYS = 30;
constexpr int32_t SHARDS = 3;
constexpr const char *DAYS_VARIABLE = "CULINARO_SOAK_DAYS";
constexpr const char *SEED_VARIABLE = "CULINARO_SOAK_SEED";

struct Level {
  GameMode mode;
  const char *name;
};
const Level LEVELS[] = {{GameMode::Career, "VILLAGE"},
                        {GameMode::Scenario, "MARKETHALL"}};

constexpr uint32_t SHORTEST_FRAME_MS = 10;
constexpr uint32_t LONGEST_FRAME_MS = 100;
// A click on a customer's legs: at a queue's front its body stands in the
// kitchen's area, which takes the clicks there.
constexpr int32_t LEGS_ABOVE_FEET = 12;
// Days a game runs before the player leaves it, at most.
constexpr int32_t MOST_DAYS_PER_GAME = 3;
// Chances, one in so many frames of a running day.
constexpr int32_t CLICK_CHANCE = 3;
constexpr int32_t PAUSE_CHANCE = 900;
// One in so many frames a dialog that takes input is answered.
constexpr int32_t ANSWER_CHANCE = 8;
// One answer in so many is the one that leaves the game.
constexpr int32_t LEAVE_CHANCE = 12;
// Time a game may spend outside a running day (dialogs, fades, pauses)
// before it counts as stuck.
constexpr int32_t IDLE_LIMIT_MS = 10 * 60 * 1000;
// The fade back to the menu and the scene's leaving.
constexpr int32_t LEAVING_LIMIT_MS = 5000;

constexpr const char *START_DAY = "DIALOG_STARTDAY";
constexpr const char *END_DAY = "DIALOG_ENDDAY";
constexpr const char *GAME_OVER = "DIALOG_GAMEOVER";
constexpr const char *LEVEL_COMPLETE = "DIALOG_SCENARIOCOMPLETE";
constexpr const char *PAUSE_DIALOG = "DIALOG_GAME_PAUSE";
constexpr const char *GAME_MENU = "DIALOG_GAME_MENU";
constexpr const char *STOP_QUESTION = "DIALOG_GENERAL_QUESTIONS";
constexpr const char *BLOCKING_HINT = "DIALOG_BLOCKING_HINT";
constexpr const char *BEGIN = "BUTTON_BEGIN";
constexpr const char *CONTINUE = "BUTTON_CONTINUE";
constexpr const char *RETRY = "BUTTON_TRYAGAIN";
constexpr const char *QUIT = "BUTTON_QUIT";
constexpr const char *OK = "BUTTON_OK";
constexpr const char *MENU_CONTINUE = "BUTTON_MENU_CONTINUE";
constexpr const char *STOP = "BUTTON_MENU_STOP";
constexpr const char *ANSWER_YES_BUTTON = "QUESTION_BUTTON_YES";
constexpr const char *ANSWER_NO_BUTTON = "QUESTION_BUTTON_NO";
constexpr const char *HINT_CONTINUE = "BUTTON_CLICK_CONTINUE";
constexpr const char *PAUSE_BUTTON = "BUTTON_PAUSE";
constexpr const char *MENU_BUTTON = "BUTTON_MENU";

// A dialog's answers: the usual one (none: a click on the dialog itself),
// and the one that leaves the game (none when it has no such answer).
struct Answers {
  const char *dialog;
  const char *stay;
  const char *leave;
};
// The menu's stop question first: it stands over the menu, which is still
// open beneath it.
const Answers ANSWERS[] = {
    {STOP_QUESTION, ANSWER_NO_BUTTON, ANSWER_YES_BUTTON},
    {START_DAY, BEGIN, nullptr},
    {END_DAY, CONTINUE, nullptr},
    {GAME_OVER, RETRY, QUIT},
    {LEVEL_COMPLETE, OK, nullptr},
    {PAUSE_DIALOG, nullptr, nullptr},
    {GAME_MENU, MENU_CONTINUE, STOP},
    {BLOCKING_HINT, HINT_CONTINUE, nullptr},
};

// The day's logic runs: not before the opening, during a pause, or after
// the closing.
bool dayRunning() {
  const GameFlow *flow = GameFlow::instance();
  return flow != nullptr && !flow->layers[0]->suspended;
}

class Soak {
public:
  Soak(GameSession &session, uint64_t seed) : session(session), draw(seed) {}

  // Plays games until `days` days have ended; the first broken rule, or
  // empty.
  std::string play(int32_t days);

  int32_t daysEnded = 0;
  int32_t gamesPlayed = 0;
  int32_t pauses = 0;
  int32_t focusLosses = 0;
  int32_t longestDayMs = 0;
  int32_t served = 0;

private:
  std::string playGame(const Level &level);
  std::string checkFrame(const Level &level);
  void act();
  void answer();

  int32_t chance(int32_t outOf) {
    return std::uniform_int_distribution<int32_t>(0, outOf - 1)(draw);
  }

  GameSession &session;
  std::mt19937_64 draw;
  RefPtr<Document> levelFile;
  // The game's course.
  int32_t daysThisGame = 0;
  int32_t plannedDays = 0;
  bool leaving = false;
  // The day's course.
  bool dayOpen = false;
  int32_t runningMs = 0;
  int32_t idleMs = 0;
  int32_t dayLimitMs = 0;
};

std::string Soak::play(int32_t days) {
  while (daysEnded < days) {
    const Level &level = LEVELS[gamesPlayed % std::size(LEVELS)];
    ++gamesPlayed;
    std::string broken = playGame(level);
    if (!broken.empty()) {
      std::ostringstream at;
      at << "game " << gamesPlayed << " (" << level.name << "), day "
         << daysThisGame + 1 << ": " << broken;
      return at.str();
    }
  }
  return "";
}

std::string Soak::playGame(const Level &level) {
  levelFile = new Document("");
  if (!levelFile->loadFile(levelFileName(level.mode, level.name))) {
    return "the level file did not load";
  }
  if (!session.startGame(level.mode, level.name)) {
    return "the game scene did not come up";
  }
  daysThisGame = 0;
  plannedDays = 1 + chance(MOST_DAYS_PER_GAME);
  leaving = false;
  dayOpen = false;
  idleMs = 0;
  while (GameFlow::instance() != nullptr) {
    const auto ms = std::uniform_int_distribution<uint32_t>(
        SHORTEST_FRAME_MS, LONGEST_FRAME_MS)(draw);
    if (dayRunning()) {
      act();
    }
    answer();
    session.frame(ms);
    std::string broken = checkFrame(level);
    if (!broken.empty()) {
      return broken;
    }
    if (dayRunning()) {
      runningMs += static_cast<int32_t>(ms);
    } else {
      idleMs += static_cast<int32_t>(ms);
    }
    if (idleMs > IDLE_LIMIT_MS) {
      return "the game stood still outside a running day";
    }
  }
  for (int32_t ms = 0; ms < LEAVING_LIMIT_MS && !session.returnShown();
       ms += SHORTEST_FRAME_MS) {
    session.frame(SHORTEST_FRAME_MS);
  }
  return session.returnShown() ? "" : "the menu did not come back";
}

std::string Soak::checkFrame(const Level &level) {
  const RestaurantState *state = RestaurantState::instance();
  const LevelDescription &description = *LevelDescription::instance();
  std::ostringstream out;
  if (state != nullptr && state->counters.moneyEarned < 0) {
    out << "the day's money is " << state->counters.moneyEarned;
    return out.str();
  }
  if (description.overallStats->money < 0) {
    out << "the restaurant's money is " << description.overallStats->money;
    return out.str();
  }
  if (!dayOpen && dayRunning() && state != nullptr && state->clock) {
    dayOpen = true;
    runningMs = 0;
    idleMs = 0;
    dayLimitMs =
        state->clock->shiftDuration +
        LONGEST_DAY_IN_BOUNDS * visitBound(levelFile->findNode(level.name));
  }
  if (dayOpen && runningMs > dayLimitMs) {
    out << "the day ran " << runningMs << " ms, the limit is " << dayLimitMs
        << " ms";
    return out.str();
  }
  if (dayOpen && (session.dialogTakingInput(END_DAY) != nullptr ||
                  session.dialogTakingInput(GAME_OVER) != nullptr)) {
    dayOpen = false;
    ++daysEnded;
    ++daysThisGame;
    longestDayMs = std::max(longestDayMs, runningMs);
    served += state != nullptr ? state->counters.customersServed : 0;
    leaving = leaving || daysThisGame >= plannedDays;
  }
  return "";
}

// The player's hand in a running day.
void Soak::act() {
  if (leaving) {
    if (chance(ANSWER_CHANCE) == 0) {
      session.clickOn(session.sceneComponent(MENU_BUTTON));
    }
    return;
  }
  if (chance(PAUSE_CHANCE) == 0) {
    switch (chance(3)) {
    case 0:
      session.clickOn(session.sceneComponent(PAUSE_BUTTON));
      break;
    case 1:
      session.clickOn(session.sceneComponent(MENU_BUTTON));
      break;
    default:
      ++focusLosses;
      GameSession::loseFocus();
      return;
    }
    ++pauses;
    return;
  }
  if (chance(CLICK_CHANCE) != 0) {
    return;
  }
  auto [x, y] = randomClickTarget(draw, LEGS_ABOVE_FEET);
  if (chance(4) == 0) {
    GameSession::rightClick(x, y);
  } else {
    GameSession::click(x, y);
  }
}

void Soak::answer() {
  if (chance(ANSWER_CHANCE) != 0) {
    return;
  }
  for (const Answers &answers : ANSWERS) {
    Dialog *dialog = session.dialogTakingInput(answers.dialog);
    if (dialog == nullptr) {
      continue;
    }
    bool leave =
        answers.leave != nullptr && (leaving || chance(LEAVE_CHANCE) == 0);
    const char *button = leave ? answers.leave : answers.stay;
    session.clickOn(button != nullptr ? dialog->findComponent(button) : dialog);
    return;
  }
}

class SoakDays : public ::testing::TestWithParam<int32_t> {
protected:
  static void SetUpTestSuite() { contentLoaded = DayRestaurant::loadContent(); }
  static void TearDownTestSuite() { DayRestaurant::unloadContent(); }
  static bool contentLoaded;
};

bool SoakDays::contentLoaded = false;

TEST_P(SoakDays, EveryDayEndsInTimeWithTheMoneyNeverBelowZero) {
  ASSERT_TRUE(contentLoaded);
  const int32_t shard = GetParam();
  const int32_t allDays = environmentNumber(DAYS_VARIABLE, DEFAULT_DAYS);
  const int32_t days = allDays / SHARDS + (shard < allDays % SHARDS ? 1 : 0);
  const uint64_t runSeed = firstSeed(SEED_VARIABLE);
  const uint64_t seed = mix(runSeed, static_cast<uint64_t>(shard));
  std::printf("soak shard %d: %d of %d days from seed %llu (replay with "
              "%s=<seed>)\n",
              shard, days, allDays, static_cast<unsigned long long>(runSeed),
              SEED_VARIABLE);
  std::srand(static_cast<unsigned>(mix(seed, 0)));
  Random::create(static_cast<uint32_t>(mix(seed, 1)));
  {
    GameSession session;
    ASSERT_NE(session.gameScene, nullptr);
    Soak soak(session, mix(seed, 2));
    EXPECT_EQ(soak.play(days), "") << "seed " << runSeed;
    std::printf("%d days in %d games, %d customers served, %d pauses, %d "
                "focus losses; the longest day ran %d ms\n",
                soak.daysEnded, soak.gamesPlayed, soak.served, soak.pauses,
                soak.focusLosses, soak.longestDayMs);
  }
  Random::releaseInstance();
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakDays, ::testing::Range(0, SHARDS));

} // namespace
