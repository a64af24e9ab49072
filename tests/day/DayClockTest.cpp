#include "game/day/DayClock.h"

#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/gui/Scene.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "tests/data/UserFolders.h"
#include "tests/day/EffectStage.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/restaurant/HintStage.h"
#include "tests/restaurant/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t FACE_W = 40;
constexpr int32_t FACE_H = 30;
constexpr int32_t HAND_SIDE = 8;
constexpr int32_t CLOCK_X = 700;
constexpr int32_t CLOCK_Y = 40;
constexpr int32_t HAND_X = 17;
constexpr int32_t HAND_Y = -4;
constexpr int32_t OPAQUE = 255;

// A sender of the day's messages.
class DaySender : public ControllerListener {};

// A clock made by each test in the hub's game, hung under the stage's root
// and run frame by frame through the modifier walk with the hub handing out
// what was posted; the current player and the game scene take the hint.
class DayClockTest : public UserFolders {
protected:
  void SetUp() override {
    UserFolders::SetUp();
    stage.resources.add(
        "SECTION_LUNCHROOMDEFAULT", "CLOCK_MAIN",
        gui_test::filledSurface(FACE_W, FACE_H, 0xFF406080).get());
    stage.resources.add(
        "SECTION_LUNCHROOMDEFAULT", "CLOCK_PLATE",
        gui_test::filledSurface(FACE_W - 12, FACE_H - 10, 0xFFF0E0C0).get());
    stage.resources.add(
        "SECTION_LUNCHROOMDEFAULT", "CLOCK_HAND",
        day_test::frameStrip(HAND_SIDE, DayClock::HAND_FRAMES).get());
    Properties::instance()->setInteger("CLOCK_HAND_X", HAND_X);
    Properties::instance()->setInteger("CLOCK_HAND_Y", HAND_Y);
    createLevelDescription();
    ASSERT_NO_FATAL_FAILURE(hints.create());
    GameController::create();
    GameFlow::create();
    log = std::make_unique<MessageRecorder<MSG_SHIFT_OVER>>();
  }

  void TearDown() override {
    GameNode::releaseChildren(stage.root.get());
    clock = nullptr;
    log.reset();
    GameFlow::releaseInstance();
    GameController::releaseInstance();
    hints.release();
    LevelDescription::releaseInstance();
    UserFolders::TearDown();
  }

  void makeClock(int32_t shiftDuration) {
    GameNode::releaseChildren(stage.root.get());
    clock = new DayClock(CLOCK_X, CLOCK_Y, shiftDuration);
    GameNode::appendChild(stage.root.get(), clock.get());
    log->senders.clear();
  }

  // One frame of that many milliseconds, then the hub's hand-out.
  void frame(int32_t ms) {
    stage.updater.update(ms);
    GameController::instance()->update(0);
  }
  void post(int32_t id) {
    GameController::instance()->post(&sender, id);
    GameController::instance()->update(0);
  }
  void startDay() { post(MSG_START_DAY); }

  int32_t handFrame() const { return day_test::shownFrame(*clock->getHand()); }
  int32_t plateAlpha() const { return clock->getPlate()->getAlpha(); }
  size_t hintsOpen() const { return hints.gameScene->getOpenDialogs().size(); }

  day_test::EffectStage stage;
  DaySender sender;
  HintStage hints;
  std::unique_ptr<MessageRecorder<MSG_SHIFT_OVER>> log;
  RefPtr<DayClock> clock;
};

TEST_F(DayClockTest, IsBuiltStandingWithThePlateUnderTheHand) {
  makeClock(60000);
  EXPECT_EQ(clock->getAnchorOffsetX(), 0.0f);
  EXPECT_EQ(clock->getAnchorOffsetY(), FACE_H / 2.0f);
  EXPECT_EQ(day_test::spritesUnder(*clock),
            (std::vector<Sprite *>{clock->getPlate(), clock->getHand()}));
  EXPECT_EQ(clock->getPlate()->getX(), 6);
  EXPECT_EQ(clock->getPlate()->getY(), -19);
  EXPECT_EQ(plateAlpha(), 0);

  Sprite &hand = *clock->getHand();
  EXPECT_EQ(hand.getX(), HAND_X);
  EXPECT_EQ(hand.getY(), HAND_Y);
  EXPECT_EQ(hand.getFrameCount(), DayClock::HAND_FRAMES);
  EXPECT_EQ(hand.getHeight(), HAND_SIDE);
  EXPECT_EQ(hand.frameOffsetY, HAND_SIDE);
  EXPECT_EQ(handFrame(), 0);
  EXPECT_EQ(hand.getAnchorKind(), Sprite::ANCHOR_CUSTOM);
  EXPECT_EQ(hand.getAnchorOffsetX(), 3.0f);
  EXPECT_EQ(hand.getAnchorOffsetY(), 5.0f);
  EXPECT_EQ(hand.pivotKind, Sprite::ANCHOR_CUSTOM);
  EXPECT_EQ(hand.pivotOffsetX, 3.0f);
  EXPECT_EQ(hand.pivotOffsetY, 5.0f);
  EXPECT_TRUE(hand.smoothRotateScale);

  // Until the day starts the frames pass it by.
  EXPECT_TRUE(clock->suspended);
  frame(5000);
  EXPECT_EQ(clock->elapsed, 0);
  startDay();
  frame(5000);
  EXPECT_EQ(clock->elapsed, 5000);
}

// The display moves at most once per second of shift time, to the share
// of the shift used at that moment.
TEST_F(DayClockTest, TheDisplayFollowsTheShiftOncePerSecond) {
  struct Case {
    const char *what;
    int32_t shift;
    std::vector<int32_t> frames;
    int32_t hand;
    int32_t alpha;
  };
  const std::vector<Case> cases = {
      {"under a second", 24000, {500, 499}, 0, 0},
      {"one second", 24000, {500, 500}, 1, 10},
      {"the second frame after a refresh", 24000, {1400, 700}, 1, 14},
      {"the next refresh", 24000, {1400, 700, 300}, 2, 25},
      {"half the shift in one frame", 24000, {12000}, 12, 127},
      {"a frame that ends the shift", 24000, {23000, 2000}, 0, OPAQUE},
      {"the last second", 3000, {1000, 1000, 999}, 16, 170},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    makeClock(c.shift);
    startDay();
    for (int32_t ms : c.frames) {
      frame(ms);
    }
    EXPECT_EQ(handFrame(), c.hand);
    EXPECT_EQ(plateAlpha(), c.alpha);
  }
}

TEST_F(DayClockTest, TheFrameThatEndsTheShiftPostsOnceAndStopsTheClock) {
  constexpr int32_t SHIFT_MS = 2500;
  makeClock(SHIFT_MS);
  startDay();
  frame(1000);
  frame(1000);
  EXPECT_TRUE(log->senders.empty());
  frame(1000);
  ASSERT_EQ(log->senders.size(), 1u);
  EXPECT_EQ(log->senders[0], static_cast<ControllerListener *>(clock.get()));
  EXPECT_TRUE(clock->suspended);
  EXPECT_EQ(clock->elapsed, 3000);
  EXPECT_EQ(handFrame(), 0);
  EXPECT_EQ(plateAlpha(), OPAQUE);

  for (int32_t i = 0; i < 10; ++i) {
    frame(1000);
  }
  EXPECT_EQ(log->senders.size(), 1u);
  EXPECT_EQ(clock->elapsed, 3000);

  // Started again, the ended clock ends the shift once more.
  startDay();
  frame(16);
  EXPECT_EQ(log->senders.size(), 2u);
  EXPECT_TRUE(clock->suspended);
}

TEST_F(DayClockTest, TheSuspendMessageStopsTheClock) {
  makeClock(60000);
  startDay();
  frame(100);
  post(MSG_SUSPEND_CLOCK);
  frame(100);
  EXPECT_EQ(clock->elapsed, 100);
  EXPECT_TRUE(clock->suspended);
}

// A shift of no length ends in its first update, which is also past nine
// tenths of it, and shows the ended clock from the start; a negative one
// stands for the whole day.
TEST_F(DayClockTest, ShiftsWithoutLengthShowAFixedClock) {
  struct Case {
    const char *what;
    int32_t shift;
    int32_t hand;
    int32_t alpha;
    size_t shiftOvers;
    size_t hints;
  };
  const std::vector<Case> cases = {
      {"no length", 0, 0, OPAQUE, 1, 1},
      {"no shift time", DayClock::NO_SHIFT_TIME, 0, 0, 0, 0},
      {"a negative length", -5000, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    hints.gameScene->closeAllDialogs();
    hints.apply(oneTimeHintCases(DayClock::LATE_SHIFT_HINT, {})[0]);
    makeClock(c.shift);
    EXPECT_EQ(handFrame(), c.hand);
    EXPECT_EQ(plateAlpha(), c.alpha);
    startDay();
    for (int32_t i = 0; i < 20; ++i) {
      frame(1000);
    }
    EXPECT_EQ(log->senders.size(), c.shiftOvers);
    EXPECT_EQ(handFrame(), c.hand);
    EXPECT_EQ(plateAlpha(), c.alpha);
    EXPECT_EQ(clock->elapsed, c.shift < 0 ? 0 : 1000);
    EXPECT_EQ(clock->shiftProgress, 0.0f);
    EXPECT_EQ(hintsOpen(), c.hints);
  }
}

// The late-shift hint is tested once, in the first update that ends past
// nine tenths of the shift, and opens only when it is due.
TEST_F(DayClockTest, TheLateShiftHintIsTestedOnceAfterNineTenths) {
  constexpr int32_t SHIFT_MS = 100000;
  for (const HintCase &c : oneTimeHintCases(DayClock::LATE_SHIFT_HINT, {101})) {
    SCOPED_TRACE(c.what);
    hints.gameScene->closeAllDialogs();
    hints.apply(c);
    makeClock(SHIFT_MS);
    startDay();
    frame(90000);
    EXPECT_FALSE(clock->hintShown);
    EXPECT_EQ(hintsOpen(), 0u);
    frame(1);
    EXPECT_TRUE(clock->hintShown);
    ASSERT_EQ(hintsOpen(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(hints.gameScene->getOpenDialogs()[0]->name,
                "DIALOG_BLOCKING_HINT");
    }

    // Due now or not, the test does not run again.
    hints.gameScene->closeAllDialogs();
    hints.apply(oneTimeHintCases(DayClock::LATE_SHIFT_HINT, {})[0]);
    frame(5000);
    EXPECT_EQ(hintsOpen(), 0u);
    EXPECT_TRUE(log->senders.empty());
  }
}

} // namespace
