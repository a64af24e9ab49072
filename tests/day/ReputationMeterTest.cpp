/*
 * Drives a reputation gauge through angry customers and simulated frames, and checks its picture,
 * its glow and the message that ends the reputation. addAngryCustomer() raises the stage and
 * starts a blink, which then advances only as frames pass. The fixture's frame() runs modifiers,
 * rendering, removal and the hub in that order, so a message posted during a step is recorded
 * within the same frame. The tests read the gauge through shownFrame(), and through shownOver()
 * where the sequence of pictures matters.
 */
#include "game/day/ReputationMeter.h"

#include "engine/core/RefPtr.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/GameNode.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "tests/day/EffectStage.h"
#include "tests/restaurant/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t GAUGE_SIDE = 24;
constexpr int32_t METER_X = 640;
constexpr int32_t METER_Y = 12;
// By the frame counts used below this is 500 ms: 31 frames of 16 ms make 496 and are too few, the
// 32nd makes 512 and brings the step.
constexpr int32_t STEP_MS = ReputationMeter::BLINK_STEP_MILLISECONDS;

// A meter under the stage's root, run frame by frame through the modifier,
// render and removal walks with the hub handing out what it posted.
class ReputationMeterTest : public ::testing::Test {
protected:
  void SetUp() override {
    stage.resources.add(
        "SECTION_LUNCHROOMDEFAULT", "REPMETER",
        day_test::frameStrip(GAUGE_SIDE, ReputationMeter::STAGE_COUNT).get());
    stage.resources.add(
        "SECTION_LUNCHROOMDEFAULT", "REPMETER_GLOW",
        gui_test::filledSurface(GAUGE_SIDE, GAUGE_SIDE, 0xFFFFE070).get());
    // The hub comes before the recorder and the meter, which both deal with it, and after the two
    // pictures the meter shows.
    GameController::create();
    log = std::make_unique<MessageRecorder<MSG_REPUTATION_END>>();
    meter = new ReputationMeter(METER_X, METER_Y);
    GameNode::appendChild(stage.root.get(), meter.get());
  }

  // Runs against the order of SetUp: the tree and the fixture let go of the meter and the recorder
  // goes, and only then is the hub released.
  void TearDown() override {
    GameNode::releaseChildren(stage.root.get());
    meter = nullptr;
    log.reset();
    GameController::releaseInstance();
  }

  void frame(int32_t ms) {
    stage.updater.update(ms);
    RenderTask::renderWalk(stage.canvas.get(), stage.root.get(),
                           stage.root.get());
    stage.remover.update(ms);
    // The hub comes last so that it hands out what the walks above have just posted. It is told
    // that no time has passed.
    GameController::instance()->update(0);
  }
  // The frames the gauge shows, one change per entry, over that many frames.
  std::vector<int32_t> shownOver(int32_t frames, int32_t ms) {
    // The starting picture is not an entry, so an empty result means the gauge stood still.
    // Pictures are compared once a frame.
    std::vector<int32_t> shown;
    int32_t last = shownFrame();
    for (int32_t i = 0; i < frames; ++i) {
      frame(ms);
      if (shownFrame() != last) {
        last = shownFrame();
        shown.push_back(last);
      }
    }
    return shown;
  }

  int32_t shownFrame() const { return day_test::shownFrame(*meter); }
  bool glowPulses() const {
    for (const RefPtr<Modifier> &modifier : meter->getGlow()->getModifiers()) {
      if (isKindOf(modifier.get(), &AlphaPulseModifier::typeRecord)) {
        return true;
      }
    }
    return false;
  }

  day_test::EffectStage stage;
  std::unique_ptr<MessageRecorder<MSG_REPUTATION_END>> log;
  RefPtr<ReputationMeter> meter;
};

TEST_F(ReputationMeterTest, RestsOnStageZeroWithTheGlowHidden) {
  EXPECT_EQ(meter->getFrameCount(), ReputationMeter::STAGE_COUNT);
  EXPECT_EQ(meter->getHeight(), GAUGE_SIDE);
  ASSERT_NE(meter->getSectionRect(), nullptr);
  EXPECT_EQ(meter->getSectionRect()->h, GAUGE_SIDE);
  EXPECT_EQ(meter->frameOffsetY, GAUGE_SIDE);
  EXPECT_EQ(shownFrame(), 0);
  EXPECT_EQ(day_test::spritesUnder(*meter),
            std::vector<Sprite *>{meter->getGlow()});
  EXPECT_EQ(meter->getGlow()->getAlpha(), 0);
  EXPECT_EQ(meter->stepTimer, STEP_MS);

  // 20 frames of 500 ms would be enough for 20 steps, so a resting meter must not step at all.
  EXPECT_TRUE(shownOver(20, 500).empty());
  EXPECT_FALSE(glowPulses());
}

// Each step comes in the first frame in which the step timer has run out,
// and a long frame advances one step only.
TEST_F(ReputationMeterTest, AStageChangeBlinksSevenStepsThenRests) {
  struct Case {
    int32_t frameMs;
    int32_t framesPerStep;
  };
  for (const Case &c :
       {Case{16, 32}, Case{250, 2}, Case{500, 1}, Case{1200, 1}}) {
    SCOPED_TRACE(c.frameMs);
    // Each case gets a new meter, because the stage, the timer and the blink would otherwise carry
    // over from the case before.
    GameNode::releaseChildren(stage.root.get());
    meter = new ReputationMeter(METER_X, METER_Y);
    GameNode::appendChild(stage.root.get(), meter.get());

    meter->addAngryCustomer();
    EXPECT_EQ(meter->stage, 1);
    EXPECT_EQ(meter->blinkSteps, ReputationMeter::BLINK_STEPS);
    EXPECT_TRUE(glowPulses());
    for (int32_t step = 1; step <= ReputationMeter::BLINK_STEPS; ++step) {
      SCOPED_TRACE(step);
      const int32_t before = shownFrame();
      for (int32_t i = 1; i < c.framesPerStep; ++i) {
        frame(c.frameMs);
      }
      // One frame short of the step nothing may have changed. With one frame per step the loop
      // above does not run and this holds trivially.
      EXPECT_EQ(shownFrame(), before);
      frame(c.frameMs);
      // Odd steps show the new stage and even ones the old, so seven steps end on the new stage 1.
      EXPECT_EQ(shownFrame(), step % 2 == 1 ? 1 : 0);
      // The timer restarts in full and the overshoot is dropped: 12 ms after 32 frames of 16, 700
      // ms after a single frame of 1200.
      EXPECT_EQ(meter->stepTimer, STEP_MS);
    }
    EXPECT_EQ(meter->blinkSteps, 0);
    EXPECT_FALSE(glowPulses());
    EXPECT_EQ(meter->getGlow()->getAlpha(), 0);
    EXPECT_TRUE(shownOver(10, c.frameMs).empty());
    EXPECT_TRUE(log->senders.empty());
  }
}

TEST_F(ReputationMeterTest, TheGlowPulsesWhileTheGaugeBlinks) {
  meter->addAngryCustomer();
  stage.runTo(200 + 2 * day_test::EFFECT_FRAME_MS);
  EXPECT_EQ(meter->getGlow()->getAlpha(), 255);
  // Full alpha is expected just past 200 ms and a lower one just past 1300 ms. The two extra
  // frames are slack for the frame grid.
  stage.runTo(200 + 700 + 400 + 2 * day_test::EFFECT_FRAME_MS);
  EXPECT_LT(meter->getGlow()->getAlpha(), 255);
}

TEST_F(ReputationMeterTest, ThreeQuickCustomersEndTheReputationOnce) {
  constexpr int32_t FRAME_MS = 16;
  meter->addAngryCustomer();
  frame(FRAME_MS);
  meter->addAngryCustomer();
  frame(FRAME_MS);
  meter->addAngryCustomer();
  EXPECT_EQ(meter->stage, ReputationMeter::LAST_STAGE);
  EXPECT_EQ(meter->blinkSteps, ReputationMeter::BLINK_STEPS);

  // The step timer runs on from the first customer: 500 ms were nearly
  // left, so the first step comes 30 frames later and the rest 32 apart.
  const std::vector<int32_t> shown = shownOver(30 + 6 * 32 - 1, FRAME_MS);
  EXPECT_EQ(shown, (std::vector<int32_t>{3, 2, 3, 2, 3, 2}));
  EXPECT_TRUE(log->senders.empty());
  frame(FRAME_MS);
  EXPECT_EQ(shownFrame(), 3);
  ASSERT_EQ(log->senders.size(), 1u);
  EXPECT_EQ(log->senders[0], static_cast<ControllerListener *>(meter.get()));

  // A customer past the last stage starts no new blink and sends no second message. The 300 frames
  // below outlast a whole blink of 7 * 32 = 224.
  meter->addAngryCustomer();
  EXPECT_EQ(meter->stage, ReputationMeter::LAST_STAGE);
  EXPECT_EQ(meter->blinkSteps, 0);
  EXPECT_FALSE(glowPulses());
  EXPECT_TRUE(shownOver(300, FRAME_MS).empty());
  EXPECT_EQ(log->senders.size(), 1u);
}

} // namespace
