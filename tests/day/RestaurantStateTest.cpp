/*
 * Checks how the restaurant state books payments, celebrates the money goal, notes clicks, obeys
 * the day cheats and clears itself for a new day. addPayment() updates the counters, the score
 * label and the sounds at once, while messages to other listeners wait for the hub's next update,
 * so the tests run frame() before they count messages. The state hangs in a layer node, and the
 * walk over that layer is what ends its click flag. startGame() and endGame() rebuild the shared
 * singletons, which lets one test play several games.
 */
#include "game/day/RestaurantState.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/gui/Label.h"
#include "engine/resources/ResourceManager.h"
#include "game/day/DayGoals.h"
#include "game/day/LevelDescription.h"
#include "game/day/NumberUtilities.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "platform/WindowTypes.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

using gui_test::fixtureFont;
using gui_test::ResourceScope;
using gui_test::SoundScope;

constexpr int32_t FRAME = 16;
// The library names samples in the order they are loaded.
constexpr const char *REGISTER_SOUND = "sample1";
// The second sample loaded. The fixture's constructor has to load the register sound first for
// both names to hold.
constexpr const char *GOAL_SOUND = "sample2";

// Counts the messages of one id that the hub hands out.
class MessageCounter : public ControllerListener {
public:
  // Subscribes with the hub that exists at this moment, so a counter is made after startGame() and
  // must end before the next endGame().
  explicit MessageCounter(int32_t id) { subscribe(id, count); }
  int received = 0;

private:
  // The hub passes the listener back as a base pointer, and the cast holds because the constructor
  // subscribes nothing but its own object. Returning false leaves the message to the listeners
  // behind.
  static bool count(ControllerListener *self, ControllerListener *,
                    std::string) {
    ++static_cast<MessageCounter *>(self)->received;
    return false;
  }
};

struct Payment {
  int32_t amount;
  int32_t tip;
};

// A game's restaurant state with its money and target labels, the day's
// goals, the message hub and a sound system over a recording library.
class RestaurantStateTest : public ::testing::Test {
protected:
  // The sounds and the separator are set up once per test, outside startGame(), so they stay in
  // place when a test restarts its game.
  RestaurantStateTest() {
    resources.add("SECTION_SOUND", "SOUND_REGISTER_END",
                  sound.loadSample("register.wav").get());
    resources.add("SECTION_SOUND", "SOUND_GOAL_SCORE",
                  sound.loadSample("goal.wav").get());
    Properties::instance()->setString("CFG_THOUSANDSEPERATOR", ",");
  }
  void SetUp() override { startGame(); }
  void TearDown() override { endGame(); }

  // The hub is made before the state, which listens to it. Hanging the state in the layer lets the
  // modifier walk reach it.
  void startGame() {
    createLevelDescription();
    GameController::create();
    RestaurantState::create();
    state = RestaurantState::instance();
    GameNode::appendChild(layer.get(), state);
  }
  // The layers are emptied before the restaurant state goes.
  void endGame() {
    GameNode::releaseChildren(layer.get());
    RestaurantState::releaseInstance();
    GameController::releaseInstance();
    LevelDescription::releaseInstance();
    // The result is dropped on purpose: asking for the plays empties the record, so the next game
    // starts counting from nothing.
    sound.plays();
  }

  // The labels as the assembly makes them and hangs them in the HUD layer.
  void makeLabels(int32_t target) {
    DayGoals::instance()->moneyTarget = target;
    state->scoreLabel =
        new Label(616, 570, 100, 12, fixtureFont().get(), Label::WRAP_NONE);
    state->scoreLabel->setText(u"9999");
    state->scoreLabel->setAnchorKind(Sprite::ANCHOR_TOP_RIGHT);
    state->targetLabel =
        new Label(761, 576, 100, 12, fixtureFont().get(), Label::WRAP_NONE);
    state->targetLabel->setText(formatThousands(target));
    state->targetLabel->setColor(0xFFFFFF);
    state->targetLabel->setAnchorKind(Sprite::ANCHOR_TOP_RIGHT);
    GameNode::appendChild(layer.get(), state->scoreLabel.get());
    GameNode::appendChild(layer.get(), state->targetLabel.get());
  }

  // One frame of the hub and of the layer's nodes.
  void frame() {
    GameController::instance()->update(FRAME);
    ModifierUpdater::modifierWalk(layer.get(), FRAME);
    NodeRemover::removeWalk(layer.get());
  }

  ResourceScope resources;
  SoundScope sound;
  RefPtr<GameNode> layer = new GameNode();
  // Borrowed from the singleton. It dangles after endGame() until startGame() fetches the new one.
  RestaurantState *state = nullptr;
};

struct PaymentCase {
  const char *what;
  int32_t target;
  std::vector<Payment> payments;
  int32_t money;
  int32_t tips;
  std::u16string shown;
  int goalMessages;
};

// A tip counts both as money and as a tip: 250 + 30 + 100 + 5 gives 385 in money and 35 in tips.
// Passing the goal sends one message, even when a later payment goes further past it.
TEST_F(RestaurantStateTest, PaymentRingsTheTillAndCountsMoneyAndTips) {
  const std::vector<PaymentCase> cases = {
      {"no tip", 1000, {{250, 0}}, 250, 0, u"250", 0},
      {"tips are money too", 1000, {{250, 30}, {100, 5}}, 385, 35, u"385", 0},
      {"one short of the goal", 500, {{449, 50}}, 499, 50, u"499", 0},
      {"the goal met exactly", 500, {{450, 50}}, 500, 50, u"500", 1},
      {"past the goal", 500, {{1200, 34}, {10, 0}}, 1244, 34, u"1,244", 1},
      {"no target: the goal is met at once", 0, {{300, 0}}, 300, 0, u"300", 1},
  };
  for (const PaymentCase &c : cases) {
    SCOPED_TRACE(c.what);
    endGame();
    startGame();
    makeLabels(c.target);
    MessageCounter goals(MSG_GOAL_REACHED);
    std::vector<std::string> rings;
    for (const Payment &payment : c.payments) {
      state->addPayment(payment.amount, payment.tip);
      // One ring per payment, with or without a tip.
      rings.push_back(REGISTER_SOUND);
    }
    // The goal message is posted during the payment and reaches the counter in this frame.
    frame();
    EXPECT_EQ(state->counters.moneyEarned, c.money);
    EXPECT_EQ(state->counters.tipsEarned, c.tips);
    EXPECT_EQ(state->scoreLabel->getText(), c.shown);
    EXPECT_EQ(goals.received, c.goalMessages);
    std::vector<std::string> played = sound.plays();
    // The goal sound has its own test, so it is taken out and the rest must be register rings
    // alone.
    std::erase(played, GOAL_SOUND);
    EXPECT_EQ(played, rings);
  }
}

size_t flashesOn(const Sprite &sprite) {
  return static_cast<size_t>(std::count_if(
      sprite.getModifiers().begin(), sprite.getModifiers().end(),
      [](const RefPtr<Modifier> &modifier) {
        return isKindOf(modifier.get(), &AlphaPulseModifier::typeRecord);
      }));
}

size_t childCount(const GameNode &node) {
  size_t count = 0;
  for (GameNode *child = node.getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    ++count;
  }
  return count;
}

// A payment, or the day reset where it is RESET_DAY.
constexpr int32_t RESET_DAY = -1;

struct CelebrationCase {
  const char *what;
  int32_t target;
  std::vector<int32_t> steps;
  size_t celebrations;
};

// Unlike the goal message, the celebration needs a target above zero. The reset sets the money
// back to 0 and allows a second celebration on the next 300.
TEST_F(RestaurantStateTest, GoalIsCelebratedOnceADayWhenMet) {
  // Eight bursts of nine sparkles, 72 nodes for one celebration.
  constexpr size_t SPARKLES = 8 * 9;
  const std::vector<CelebrationCase> cases = {
      {"a day without a target", 0, {5000}, 0},
      {"one short of the target", 300, {299}, 0},
      {"the target met exactly", 300, {300}, 1},
      {"paid on after the goal", 300, {300, 100, 200}, 1},
      {"met again after the day reset", 300, {300, RESET_DAY, 300}, 2},
  };
  for (const CelebrationCase &c : cases) {
    SCOPED_TRACE(c.what);
    endGame();
    startGame();
    makeLabels(c.target);
    size_t payments = 0;
    for (int32_t step : c.steps) {
      if (step == RESET_DAY) {
        state->resetDay();
      } else {
        state->addPayment(step, 0);
        ++payments;
      }
    }
    std::vector<std::string> played = sound.plays();
    EXPECT_EQ(std::count(played.begin(), played.end(), GOAL_SOUND),
              static_cast<std::ptrdiff_t>(c.celebrations));
    EXPECT_EQ(played.size(), payments + c.celebrations);
    // No frame runs in this test, so nothing is removed and two celebrations leave 144 sparkles
    // and two flashes on the label.
    EXPECT_EQ(childCount(*state->targetLabel), SPARKLES * c.celebrations);
    EXPECT_EQ(flashesOn(*state->targetLabel), c.celebrations);
    EXPECT_EQ(state->goalCelebrated, c.celebrations > 0);
  }
}

// The label's text "1,000" is 52 pixels wide: the bursts step by 52 / 8 = 6
// (truncated) from its left part, relative to its top-right anchor.
const std::vector<int32_t> BURST_X = {-46, -40, -34, -28, -22, -16, -10, -4};

TEST_F(RestaurantStateTest, CelebrationRunsItsBurstsAlongTheTargetLabel) {
  constexpr int32_t EFFECT_FRAME = 10;
  constexpr int32_t SPARKLES_PER_BURST = 9;
  makeLabels(1000);
  Label &label = *state->targetLabel;
  ASSERT_EQ(label.getWidth(), 52);
  state->addPayment(1000, 0);

  // Holding references keeps the sparkles readable after the removal walk has taken them off the
  // label.
  std::vector<RefPtr<GameNode>> sparkles;
  for (GameNode *child = label.getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    sparkles.push_back(child);
  }
  ASSERT_EQ(sparkles.size(), BURST_X.size() * SPARKLES_PER_BURST);
  for (size_t i = 0; i < sparkles.size(); ++i) {
    SCOPED_TRACE(i);
    // The sparkles hang in burst order, nine at a time: sparkle 10 belongs to burst 10 / 9 = 1 and
    // stands at -40.
    EXPECT_EQ(sparkles[i]->getX(), BURST_X[i / SPARKLES_PER_BURST]);
    EXPECT_EQ(sparkles[i]->getY(), label.getHeight() / 2);
  }

  // -1 marks a burst not seen yet, so only its first appearance is noted. The first sparkle speaks
  // for its whole burst.
  std::vector<int32_t> shown(BURST_X.size(), -1);
  int32_t lowestAlpha = label.getAlpha();
  // The state is read before the walk, so t is the time that has already run. The last burst
  // starts near 7 * 60 = 420 ms, which leaves it about two seconds to finish.
  for (int32_t t = 0; t <= 2500; t += EFFECT_FRAME) {
    for (size_t k = 0; k < shown.size(); ++k) {
      GameNode &first = *sparkles[k * SPARKLES_PER_BURST];
      if (shown[k] < 0 && first.isVisible() && first.getParent() != nullptr) {
        shown[k] = t;
      }
    }
    lowestAlpha = std::min(lowestAlpha, label.getAlpha());
    ModifierUpdater::modifierWalk(layer.get(), EFFECT_FRAME);
    NodeRemover::removeWalk(layer.get());
  }
  for (size_t k = 0; k < shown.size(); ++k) {
    SCOPED_TRACE(k);
    int32_t delay = 60 * static_cast<int32_t>(k);
    // Burst 3, for example, must appear between 180 and 200 ms. The two frames allowed cover the
    // steps of the walk.
    EXPECT_GE(shown[k], delay);
    EXPECT_LE(shown[k], delay + 2 * EFFECT_FRAME);
  }
  EXPECT_EQ(label.getFirstChild(), nullptr) << "every burst is over";
  EXPECT_LT(lowestAlpha, 255) << "the label flashes";
  EXPECT_EQ(label.getAlpha(), 255);
  EXPECT_TRUE(label.getModifiers().empty());
}

TEST_F(RestaurantStateTest, TwoClicksInAFrameSetTheFlagUntilTheNextUpdate) {
  // Subscribed after the state, so it stands behind the state's own click handler.
  MessageCounter behind(MSG_CLICK);
  InputDispatcher *input = GameController::instance()->getDispatcher();
  input->onWindowMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 200));
  input->onWindowMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 400));

  GameController::instance()->update(FRAME);
  EXPECT_TRUE(state->clickedThisFrame);
  // The flag's handler lets the hub go on to the listeners after it.
  EXPECT_EQ(behind.received, 2);

  // The flag lasts until the state's own update in this walk. One walk clears it for both clicks,
  // and the quiet frame after it must not raise it again.
  ModifierUpdater::modifierWalk(layer.get(), FRAME);
  EXPECT_FALSE(state->clickedThisFrame);
  frame();
  EXPECT_FALSE(state->clickedThisFrame);
}

struct CheatCase {
  const char *what;
  // A plain function pointer is enough, because the lambdas in the cases capture nothing.
  void (*cheat)(RestaurantState &state);
  int32_t money;
  int goalMessages;
};

TEST_F(RestaurantStateTest, DayCheatsSetTheMoneyAndTestTheGoals) {
  constexpr int32_t TARGET = 700;
  constexpr int32_t CUSTOMERS_TARGET = 3;
  const std::vector<CheatCase> cases = {
      {"next day", [](RestaurantState &s) { s.cheatWinDay(); }, TARGET, 1},
      {"lose day", [](RestaurantState &s) { s.cheatLoseDay(); }, 0, 0},
  };
  for (const CheatCase &c : cases) {
    SCOPED_TRACE(c.what);
    endGame();
    startGame();
    makeLabels(TARGET);
    DayGoals::instance()->customersTarget = CUSTOMERS_TARGET;
    MessageCounter goals(MSG_GOAL_REACHED);
    state->addPayment(40, 10);
    // Written straight into the counter, which tests no goal, so customersReached can only come
    // from the cheat.
    state->counters.customersServed = CUSTOMERS_TARGET;

    c.cheat(*state);
    frame();
    EXPECT_EQ(state->counters.moneyEarned, c.money);
    EXPECT_EQ(goals.received, c.goalMessages);
    // Both cheats test all the goals: the customers goal is met even on the lost day, whose money
    // is 0.
    EXPECT_TRUE(DayGoals::instance()->customersReached);
    // The money shows at the next refresh only.
    EXPECT_EQ(state->scoreLabel->getText(), u"50");
    EXPECT_FALSE(state->goalCelebrated);
  }
}

// The furthest day is raised to 5 but never lowered, so 4 becomes 5 and 7 stays 7. The current day
// goes back to 2 each round, so the 5 found is the cheat's doing.
TEST_F(RestaurantStateTest, EndRestaurantCheatJumpsToTheLastDay) {
  const std::vector<std::pair<int32_t, int32_t>> furthestBeforeAfter = {
      {1, 5}, {4, 5}, {5, 5}, {7, 7}};
  for (const auto &[before, after] : furthestBeforeAfter) {
    SCOPED_TRACE(before);
    LevelDescription *level = LevelDescription::instance();
    level->currentDay = 2;
    level->furthestDay = before;
    state->cheatEndRestaurant();
    EXPECT_EQ(level->currentDay, 5);
    EXPECT_EQ(level->furthestDay, after);
  }
}

// Lists the counters for comparison as one vector. A counter added to DayCounters needs an entry
// here and in the two lists of ten in the test below.
std::vector<int32_t> counterValues(const DayCounters &c) {
  return {c.moneyEarned,    c.customersServed, c.customersLeft, c.coffeeServed,
          c.distanceWalked, c.trashCleaned,    c.ovensBurned,   c.soupSpilled,
          c.tipsEarned,     c.cookiesServed};
}

TEST_F(RestaurantStateTest, ResetDayClearsTheDayButNotWhatTheAssemblyMade) {
  makeLabels(100);
  state->goalCelebrated = true;
  // Ten different values, none of them zero, so a counter that the reset forgets shows up.
  state->counters = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  state->dayAddedToStats = true;
  state->backgroundSection = "SECTION_RESTAURANT";
  Label *scoreLabel = state->scoreLabel.get();

  state->resetDay();
  EXPECT_EQ(counterValues(state->counters), std::vector<int32_t>(10, 0));
  EXPECT_FALSE(state->goalCelebrated);
  EXPECT_TRUE(state->dayAddedToStats);
  EXPECT_EQ(state->backgroundSection, "SECTION_RESTAURANT");
  EXPECT_EQ(state->scoreLabel.get(), scoreLabel);
}

// The state holds its own references to the labels, so a payment can still write the score and
// celebrate when the layers no longer hold them.
TEST_F(RestaurantStateTest, LabelsOutliveTheEmptiedLayers) {
  makeLabels(100);
  GameNode::releaseChildren(layer.get());
  ASSERT_EQ(state->targetLabel->getParent(), nullptr);
  state->addPayment(150, 0);
  EXPECT_EQ(state->scoreLabel->getText(), u"150");
  EXPECT_TRUE(state->goalCelebrated);
}

TEST_F(RestaurantStateTest, ReleaseUnloadsTheBackgroundSection) {
  resources.add("SECTION_BACKGROUND_TEST", "BACKGROUND",
                gui_test::filledSurface(4, 4, 0xFF000000).get());
  state->backgroundSection = "SECTION_BACKGROUND_TEST";
  ResourceManager *manager = ResourceManager::instance();
  // The resource must be found first, or its absence after the game would prove nothing.
  ASSERT_NE(manager->getResource("BACKGROUND", "SECTION_BACKGROUND_TEST"),
            nullptr);
  endGame();
  EXPECT_EQ(manager->getResource("BACKGROUND", "SECTION_BACKGROUND_TEST"),
            nullptr);
  // TearDown() ends a game, so there has to be one running again.
  startGame();
}

} // namespace
