/*
 * Drives an oven timer hung on a plain node and checks its shrinking bar, its posted messages and
 * its alert sound. Each frame first runs the stage's walk, in which the timer counts down and
 * posts, and then updates the hub, which hands the message to a recording listener, so a post can
 * be checked right after its own frame. The hub has to exist before the recorder and the timer are
 * made, and is released only after the fixture has let go of both.
 */
#include "game/day/OvenTimer.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "tests/day/EffectStage.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using day_test::EFFECT_FRAME_MS;

constexpr int32_t BACK_W = 40;
constexpr int32_t BACK_H = 8;
// An even width, so half of the baking time leaves exactly 18 pixels and no rounding enters the
// check.
constexpr int32_t BAR_W = 36;
constexpr int32_t BAR_H = 6;
// The oven stands at (50, 60); the timer hangs at (5, -10) over it.
constexpr int32_t OVEN_X = 50;
constexpr int32_t OVEN_Y = 60;
constexpr int32_t TIMER_X = 5;
constexpr int32_t TIMER_Y = -10;

struct Posted {
  int32_t id;
  ControllerListener *sender;
};

// Keeps every oven message the hub hands it.
class OvenMessages : public ControllerListener {
public:
  OvenMessages() {
    subscribe(MSG_OVEN_BAKED, record<MSG_OVEN_BAKED>);
    subscribe(MSG_OVEN_BURNED, record<MSG_OVEN_BURNED>);
  }
  std::vector<Posted> posted;

private:
  // The id is fixed by the template argument at subscription, because the handler's own arguments
  // carry only the two listeners and a string.
  template <int32_t ID>
  static bool record(ControllerListener *self, ControllerListener *sender,
                     std::string) {
    static_cast<OvenMessages *>(self)->posted.push_back({ID, sender});
    return false;
  }
};

// A timer over an oven node, run frame by frame through the stage's walks
// with the hub handing out what it posted.
class OvenTimerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Images and sample are registered under their section and key before the timer is built, so
    // they are there whenever it looks them up.
    stage.resources.add(
        "SECTION_LUNCHROOMDEFAULT", "OVEN_TIMER_BACK",
        gui_test::filledSurface(BACK_W, BACK_H, 0xFF202020).get());
    stage.resources.add(
        "SECTION_LUNCHROOMDEFAULT", "OVEN_TIMER_FRONT",
        gui_test::filledSurface(BAR_W, BAR_H, 0xFF20C020).get());
    alert = sound.loadSample("oven_alert.wav");
    stage.resources.add("SECTION_SOUND", "SOUND_OVEN_READY_ALERT", alert.get());
    GameController::create();
    messages = std::make_unique<OvenMessages>();
    oven = new GameNode;
    oven->setX(OVEN_X);
    oven->setY(OVEN_Y);
    GameNode::appendChild(stage.root.get(), oven.get());
    timer = new OvenTimer(TIMER_X, TIMER_Y);
    GameNode::appendChild(oven.get(), timer.get());
  }

  void TearDown() override {
    // The listeners go first: the node tree, the fixture's own references and the recorder are
    // dropped while the hub still exists.
    GameNode::releaseChildren(stage.root.get());
    timer = nullptr;
    oven = nullptr;
    messages.reset();
    GameController::releaseInstance();
  }

  // One frame of that many milliseconds, then the hub's hand-out.
  void frame(int32_t ms = EFFECT_FRAME_MS) {
    stage.updater.update(ms);
    // Zero milliseconds: the hub only has to deliver here, the frame's time having gone to the
    // stage.
    GameController::instance()->update(0);
  }

  ControllerListener *timerListener() const { return timer.get(); }
  const Rect *barClip() const { return timer->getFront()->getClipRect(); }

  // The sound system outlives the stage's resources, which hold the sample.
  gui_test::SoundScope sound;
  day_test::EffectStage stage;
  RefPtr<SoundSample> alert;
  std::unique_ptr<OvenMessages> messages;
  RefPtr<GameNode> oven;
  RefPtr<OvenTimer> timer;
};

TEST_F(OvenTimerTest, StandsOverItsOvenWithTheBarHidden) {
  EXPECT_EQ(timer->getImage()->getWidth(), BACK_W);
  EXPECT_EQ(timer->getAnchorKind(), Sprite::ANCHOR_TOP_LEFT);
  EXPECT_EQ(timer->getFirstChild(), timer->getFront());
  EXPECT_FALSE(timer->getFront()->isVisible());
  EXPECT_EQ(timer->getRemaining(), 0);
}

TEST_F(OvenTimerTest, BakingShrinksTheBarInScreenCoordinatesThenPostsOnce) {
  // Ten frames of 10 ms. After five, 50 of 100 ms remain and the bar is 36 * 50 / 100 = 18 wide.
  constexpr int32_t BAKE_MS = 100;
  timer->startBaking(BAKE_MS);
  EXPECT_TRUE(timer->getFront()->isVisible());
  for (int32_t i = 0; i < 5; ++i) {
    frame();
  }
  ASSERT_NE(barClip(), nullptr);
  EXPECT_EQ(barClip()->x, OVEN_X + TIMER_X);
  EXPECT_EQ(barClip()->y, OVEN_Y + TIMER_Y);
  EXPECT_EQ(barClip()->w, BAR_W / 2);
  // The clip's height comes from the back image (8 + 1), not from the 6 pixel bar.
  EXPECT_EQ(barClip()->h, BACK_H + 1);
  EXPECT_TRUE(messages->posted.empty());

  for (int32_t i = 0; i < 5; ++i) {
    frame();
  }
  ASSERT_EQ(messages->posted.size(), 1u);
  EXPECT_EQ(messages->posted[0].id, MSG_OVEN_BAKED);
  EXPECT_EQ(messages->posted[0].sender, timerListener());
  EXPECT_EQ(barClip()->w, 0);
  EXPECT_EQ(timer->getRemaining(), 0);
  // Running out does not end the baking state; only the remaining time shows that the phase is
  // over.
  EXPECT_TRUE(timer->isBaking());

  for (int32_t i = 0; i < 20; ++i) {
    frame();
  }
  EXPECT_EQ(messages->posted.size(), 1u);
  EXPECT_EQ(barClip()->w, 0);
  EXPECT_TRUE(sound.plays().empty());
}

TEST_F(OvenTimerTest, AFrameLongerThanThePhasePostsOnceAndLeavesZero) {
  struct Case {
    bool burn;
    int32_t expected;
  };
  for (const Case &phase :
       {Case{false, MSG_OVEN_BAKED}, Case{true, MSG_OVEN_BURNED}}) {
    messages->posted.clear();
    if (phase.burn) {
      timer->startBurnCountdown(30);
    } else {
      timer->startBaking(30);
    }
    // 250 ms against a 30 ms phase: the remainder stops at 0 instead of going to -220, and the
    // later frames post nothing more.
    frame(250);
    EXPECT_EQ(timer->getRemaining(), 0) << phase.burn;
    frame();
    frame(250);
    ASSERT_EQ(messages->posted.size(), 1u) << phase.burn;
    EXPECT_EQ(messages->posted[0].id, phase.expected);
    EXPECT_EQ(messages->posted[0].sender, timerListener());
  }
}

TEST_F(OvenTimerTest, NothingToCountPostsNothing) {
  timer->startBaking(0);
  for (int32_t i = 0; i < 10; ++i) {
    frame();
  }
  timer->startBaking(200);
  frame();
  timer->stop();
  EXPECT_FALSE(timer->getFront()->isVisible());
  // 300 ms pass, more than the 190 ms that were left when the timer was stopped.
  for (int32_t i = 0; i < 30; ++i) {
    frame();
  }
  EXPECT_TRUE(messages->posted.empty());
  EXPECT_EQ(timer->getRemaining(), 0);
}

TEST_F(OvenTimerTest, TheBurnAlertSoundsAtOnceThenAfterOverASecond) {
  constexpr int32_t BURN_MS = 2500;
  timer->startBaking(1000);
  frame();
  // Replaces a baking phase with 990 ms left, which therefore never posts its own message.
  timer->startBurnCountdown(BURN_MS);
  EXPECT_FALSE(timer->getFront()->isVisible());
  std::vector<int32_t> alertFrames;
  int32_t burnedInFrame = 0;
  for (int32_t i = 1; i <= 300; ++i) {
    frame();
    // The expected list holds only if plays() returns what sounded since the previous call, so it
    // is read once a frame.
    if (!sound.plays().empty()) {
      alertFrames.push_back(i);
    }
    if (burnedInFrame == 0 && !messages->posted.empty()) {
      burnedInFrame = i;
    }
  }
  // 1000 ms gathered is not yet over a second; 1010 ms is.
  EXPECT_EQ(alertFrames, (std::vector<int32_t>{1, 102, 203}));
  // 2500 / 10 = frame 250; the loop runs 50 frames longer to catch a second message or a late
  // alert.
  EXPECT_EQ(burnedInFrame, BURN_MS / EFFECT_FRAME_MS);
  ASSERT_EQ(messages->posted.size(), 1u);
  EXPECT_EQ(messages->posted[0].id, MSG_OVEN_BURNED);
  EXPECT_EQ(messages->posted[0].sender, timerListener());
}

} // namespace
