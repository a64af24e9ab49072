/*
 * Runs pulses on a sprite in fixed 10 ms frames and checks the alpha they show. runPulse steps a
 * stage until it is idle or a frame limit is reached, and gathers the alpha after each frame and
 * the length of the phases it sees begin. The tests then judge that trace as a whole: its length,
 * its ends, its range and how the fades shorten.
 */
#include "game/day/PulseModifier.h"
#include "engine/core/RefPtr.h"
#include "tests/day/ModifierStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using day_test::ModifierStage;

constexpr uint32_t FRAME = 10;
// The exclamation mark's blink.
constexpr int32_t MARK_REST = 0;
constexpr int32_t MARK_OTHER = 255;
constexpr int32_t MARK_FADE = 1000;
constexpr int32_t BLINK_TIME = 12000;

// What a pulse showed over its life, frame by frame.
struct PulseTrace {
  // One entry per frame, so an index times 10 ms gives the time.
  std::vector<int32_t> alphas;
  // The length of every phase as it began, in order.
  std::vector<uint32_t> fades;
  std::vector<uint32_t> holds;
  bool finished = false;
};

PulseTrace runPulse(PulseModifier *pulse, int32_t frameLimit) {
  ModifierStage stage;
  // Keeps the pulse alive after the stage has dropped it, because its phase is still read after
  // the last frame.
  RefPtr<PulseModifier> held(stage.add(pulse));
  PulseTrace trace;
  int32_t lastPhase = pulse->phase;
  // The limit keeps a pulse that never finishes from hanging the test; finished then stays false.
  for (int32_t i = 0; i < frameLimit && !stage.idle(); ++i) {
    stage.frame(FRAME);
    trace.alphas.push_back(stage.sprite->getAlpha());
    // Looked at once a frame, so a phase that begins and ends within one frame leaves no entry.
    // The change that comes with the end is left out.
    if (pulse->phase != lastPhase && !pulse->isFinished()) {
      bool fading = pulse->phase == PulseModifier::RISE ||
                    pulse->phase == PulseModifier::FALL;
      (fading ? trace.fades : trace.holds).push_back(pulse->phaseDuration);
      lastPhase = pulse->phase;
    }
  }
  trace.finished = stage.idle();
  EXPECT_TRUE(stage.onStage());
  return trace;
}

TEST(PulseModifier, ExclamationBlinkFastensThenRests) {
  PulseTrace trace =
      runPulse(new PulseModifier(MARK_REST, MARK_OTHER, MARK_FADE, MARK_FADE, 0,
                                 0, BLINK_TIME),
               BLINK_TIME / FRAME + 10);
  ASSERT_TRUE(trace.finished);
  // It ends in the call whose clock has reached the time.
  EXPECT_EQ(trace.alphas.size(), BLINK_TIME / FRAME + 1);
  EXPECT_EQ(trace.alphas.front(), MARK_REST);
  EXPECT_EQ(trace.alphas.back(), MARK_REST);
  for (int32_t alpha : trace.alphas) {
    ASSERT_GE(alpha, MARK_REST);
    ASSERT_LE(alpha, MARK_OTHER);
  }
  // The first blink fades in and out in about two seconds.
  auto peak = std::max_element(trace.alphas.begin(),
                               trace.alphas.begin() + 2000 / FRAME);
  EXPECT_GE(*peak, 250);
  // The peak is due at index 1000 / 10 = 100, give or take two frames.
  EXPECT_NEAR(peak - trace.alphas.begin(), MARK_FADE / FRAME, 2);

  ASSERT_GE(trace.fades.size(), 10u);
  EXPECT_EQ(trace.fades.front(), static_cast<uint32_t>(MARK_FADE));
  // Sorted when read backwards means that no fade is longer than the one before it.
  EXPECT_TRUE(std::is_sorted(trace.fades.rbegin(), trace.fades.rend()));
  // Down to 50 ms and staying there to the end.
  auto shortest = std::find(trace.fades.begin(), trace.fades.end(), 50u);
  ASSERT_NE(shortest, trace.fades.end());
  EXPECT_GE(trace.fades.end() - shortest, 5);
  EXPECT_TRUE(std::all_of(shortest, trace.fades.end(),
                          [](uint32_t fade) { return fade == 50; }));
}

TEST(PulseModifier, HoldsKeepTheirLengthAndShortFadesStayAtTheFloor) {
  PulseTrace trace =
      runPulse(new PulseModifier(40, 200, 50, 50, 300, 120, 3000), 400);
  // 3000 ms need 301 frames, well within the limit of 400.
  ASSERT_TRUE(trace.finished);
  EXPECT_EQ(trace.alphas.front(), 40);
  EXPECT_EQ(trace.alphas.back(), 40);
  ASSERT_FALSE(trace.holds.empty());
  for (uint32_t hold : trace.holds) {
    EXPECT_TRUE(hold == 300 || hold == 120) << hold;
  }
  EXPECT_TRUE(std::all_of(trace.fades.begin(), trace.fades.end(),
                          [](uint32_t fade) { return fade == 50; }));
  // The full other alpha has to be reached exactly, not just approached.
  EXPECT_NE(std::find(trace.alphas.begin(), trace.alphas.end(), 200),
            trace.alphas.end());
}

TEST(PulseModifier, NoTotalTimeEndsAtOnceOnTheRestAlpha) {
  PulseTrace trace =
      runPulse(new PulseModifier(30, 255, 1000, 1000, 0, 0, 0), 10);
  EXPECT_TRUE(trace.finished);
  // A single frame is run, and it already shows the rest alpha.
  EXPECT_EQ(trace.alphas, (std::vector<int32_t>{30}));
}

TEST(PulseModifier, PhasesOfNoLengthStillEndWithTheTime) {
  // Four phases of length zero: they must neither be divided by nor be stepped through forever,
  // and the total time still ends the pulse after 51 frames.
  PulseTrace trace = runPulse(new PulseModifier(10, 250, 0, 0, 0, 0, 500), 100);
  ASSERT_TRUE(trace.finished);
  EXPECT_EQ(trace.alphas.size(), 500 / FRAME + 1);
  EXPECT_EQ(trace.alphas.front(), 10);
  EXPECT_EQ(trace.alphas.back(), 10);
  for (int32_t alpha : trace.alphas) {
    ASSERT_GE(alpha, 10);
    ASSERT_LE(alpha, 250);
  }
}

TEST(PulseModifier, PlainNodeTargetEndsWithoutActing) {
  RefPtr<GameNode> node(new GameNode);
  RefPtr<PulseModifier> pulse(new PulseModifier(0, 255, 100, 100, 0, 0, 1000));
  GameNode::addModifier(node.get(), pulse.get());
  GameNode::runModifiers(node.get(), FRAME);
  // Finished after 10 of its 1000 ms, since a plain node is no sprite whose alpha could be set;
  // the same run also removes it from the node's list.
  EXPECT_TRUE(pulse->isFinished());
  EXPECT_TRUE(node->getModifiers().empty());
}

} // namespace
