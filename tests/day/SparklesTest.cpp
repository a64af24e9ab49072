/*
 * Runs showSparkle and sparkleRing on an EffectStage and checks where each sparkle sprite stands,
 * when it is visible and when it leaves the tree. The effects add sprites under the stage's root
 * at once, even those with a delay, so the tests collect them right after the call and then
 * advance the stage. Times are compared with a few frames of tolerance, because a change shows
 * only at a frame boundary. Start frames are predicted by a second generator with the same seed.
 */
#include "game/day/Sparkles.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "tests/day/EffectStage.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using day_test::EFFECT_FRAME_MS;
using day_test::EFFECT_SEED;
using day_test::EffectStage;
using day_test::shownFrame;
using day_test::SPARKLE_FRAMES;
using day_test::SPARKLE_SIZE;
using day_test::spritesUnder;
using Point = std::pair<int32_t, int32_t>;

Point placeOf(const Sprite &sprite) { return {sprite.getX(), sprite.getY()}; }

// Four sparkles from (50, 60) out to a circle of 20 and back in 400 ms:
// right, down, left and up.
const std::vector<Point> TARGETS = {{70, 60}, {50, 80}, {30, 60}, {50, 40}};

// The sparkles are held by reference so that they can still be read after they have left the tree.
// A time of -1 means that the event was not seen.
struct BurstTrace {
  std::vector<RefPtr<Sprite>> sparkles;
  // When each sparkle first stood on its target, was seen, and was gone.
  std::vector<int32_t> atTarget;
  std::vector<int32_t> shown;
  std::vector<int32_t> gone;
};

BurstTrace runBurst(EffectStage &stage, int32_t delay) {
  showSparkle(stage.root.get(), 50, 60, 4, 20, 400, delay);
  BurstTrace trace;
  // Collected before the first frame, while all the sparkles are still under the root.
  for (Sprite *sparkle : spritesUnder(*stage.root)) {
    trace.sparkles.push_back(RefPtr<Sprite>(sparkle));
  }
  size_t n = trace.sparkles.size();
  trace.atTarget.assign(n, -1);
  trace.shown.assign(n, -1);
  trace.gone.assign(n, -1);
  // A burst lives for 400 ms after its delay, so this runs 100 ms past its end to catch the
  // removal.
  while (stage.elapsed < delay + 500) {
    stage.frame();
    // The second bound keeps a wrong number of sparkles from indexing past TARGETS; the caller's
    // count check then reports it.
    for (size_t j = 0; j < n && j < TARGETS.size(); ++j) {
      const Sprite &sparkle = *trace.sparkles[j];
      // Keeps the first time only: a sparkle stays visible over many frames, and later ones must
      // not overwrite the moment it appeared.
      auto mark = [&](std::vector<int32_t> &when, bool now) {
        if (when[j] < 0 && now) {
          when[j] = stage.elapsed;
        }
      };
      mark(trace.atTarget, placeOf(sparkle) == TARGETS[j]);
      mark(trace.shown, sparkle.isVisible());
      mark(trace.gone, sparkle.getParent() == nullptr);
    }
  }
  return trace;
}

// With a delay of 100, for example, a sparkle reaches its target at 300 at the earliest and is
// gone at 500 at the earliest, each with up to three frames of lateness.
TEST(ShowSparkle, FliesOutToItsTargetAtHalfTimeAndBackThenGoes) {
  for (int32_t delay : {0, 100}) {
    SCOPED_TRACE(delay);
    EffectStage stage;
    BurstTrace trace = runBurst(stage, delay);
    ASSERT_EQ(trace.sparkles.size(), 4u);
    for (size_t j = 0; j < 4; ++j) {
      SCOPED_TRACE(j);
      const Sprite &sparkle = *trace.sparkles[j];
      EXPECT_EQ(sparkle.getAnchorKind(), Sprite::ANCHOR_CENTER);
      EXPECT_EQ(sparkle.getWidth(), SPARKLE_SIZE);
      EXPECT_EQ(sparkle.getHeight(), SPARKLE_SIZE) << "one frame of the strip";
      EXPECT_GE(trace.atTarget[j], delay + 200);
      EXPECT_LE(trace.atTarget[j], delay + 200 + 3 * EFFECT_FRAME_MS);
      EXPECT_GE(trace.gone[j], delay + 400);
      EXPECT_LE(trace.gone[j], delay + 400 + 3 * EFFECT_FRAME_MS);
      EXPECT_EQ(placeOf(sparkle), (Point{50, 60})) << "back at the centre";
    }
    if (delay > 0) {
      EXPECT_GE(trace.shown[0], delay);
      EXPECT_LE(trace.shown[0], delay + 2 * EFFECT_FRAME_MS);
    } else {
      // Without a delay the sparkle is already visible when the first frame has run.
      EXPECT_EQ(trace.shown[0], EFFECT_FRAME_MS);
    }
  }
}

// At 280 ms the delay of 300 is not over, so the sprites exist but are unseen and have not left
// the centre.
TEST(ShowSparkle, HiddenAndStillDuringItsDelay) {
  EffectStage stage;
  showSparkle(stage.root.get(), 50, 60, 4, 20, 400, 300);
  stage.runTo(280);
  for (Sprite *sparkle : spritesUnder(*stage.root)) {
    EXPECT_FALSE(sparkle->isVisible());
    EXPECT_EQ(placeOf(*sparkle), (Point{50, 60}));
  }
}

// Each sparkle starts on a frame drawn from the seeded generator, then
// steps on through its strip.
TEST(ShowSparkle, StartsOnADrawnFrameAndTwinkles) {
  EffectStage stage;
  showSparkle(stage.root.get(), 0, 0, 5, 10, 1000, 0);
  // This copy yields the same numbers as the effect only while the effect draws once for each
  // sparkle, in the order of the sprites under the root. An extra draw in showSparkle would shift
  // the later ones.
  Random draws(EFFECT_SEED, 0);
  std::vector<Sprite *> sparkles = spritesUnder(*stage.root);
  ASSERT_EQ(sparkles.size(), 5u);
  std::vector<int32_t> first;
  for (Sprite *sparkle : sparkles) {
    // The cast to unsigned comes before the remainder, so a negative draw still gives a frame from
    // 0 to SPARKLE_FRAMES - 1.
    auto drawn = static_cast<uint32_t>(draws.next(32)) % SPARKLE_FRAMES;
    EXPECT_EQ(shownFrame(*sparkle), static_cast<int32_t>(drawn));
    first.push_back(shownFrame(*sparkle));
  }
  stage.runTo(100);
  for (size_t j = 0; j < sparkles.size(); ++j) {
    EXPECT_NE(shownFrame(*sparkles[j]), first[j]);
  }
}

// A count of zero, a negative count and a null parent are all accepted and leave the root empty.
TEST(ShowSparkle, NoCountOrNoParentShowsNothing) {
  EffectStage stage;
  showSparkle(stage.root.get(), 0, 0, 0, 10, 400, 0);
  showSparkle(stage.root.get(), 0, 0, -3, 10, 400, 0);
  showSparkle(nullptr, 0, 0, 4, 10, 400, 0);
  EXPECT_EQ(stage.root->getFirstChild(), nullptr);
}

// Eight bursts of seven around a circle of radius 8, twice around with 4
// turns, each 50 ms after the one before.
TEST(SparkleRing, BurstsAroundTheCentreOneAfterAnother) {
  EffectStage stage;
  EXPECT_EQ(sparkleRing(0, stage.root.get(), 100, 100, 0, 4), 0);
  EXPECT_EQ(stage.root->getFirstChild(), nullptr);

  // The last burst starts at 7 * 50 = 350 and ends at 750, so the returned 800 lies one 50 ms step
  // after that.
  EXPECT_EQ(sparkleRing(0, stage.root.get(), 100, 100, 8, 4), 800);
  std::vector<Sprite *> sparkles = spritesUnder(*stage.root);
  ASSERT_EQ(sparkles.size(), 56u);
  // With 4 turns each burst moves on a quarter circle, so burst 4 is back at the point of burst 0.
  const std::vector<Point> points = {
      {108, 100}, {100, 108}, {92, 100}, {100, 92}};
  for (size_t burst = 0; burst < 8; ++burst) {
    SCOPED_TRACE(burst);
    for (size_t j = 0; j < 7; ++j) {
      // The sprites lie in burst order, seven in a row: index 14 is the first sparkle of burst 2.
      const Sprite &sparkle = *sparkles[burst * 7 + j];
      EXPECT_EQ(placeOf(sparkle), points[burst % 4]);
      EXPECT_EQ(sparkle.isVisible(), burst == 0) << "hidden for its delay";
    }
  }
  // Each burst lasts 400 ms; the last starts at 350.
  stage.runTo(700);
  EXPECT_NE(stage.root->getFirstChild(), nullptr);
  stage.runTo(790);
  EXPECT_EQ(stage.root->getFirstChild(), nullptr);
}

} // namespace
