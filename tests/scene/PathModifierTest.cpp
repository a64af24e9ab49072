/*
 * Checks how Path::smooth turns a few points into a sampled curve and how a PathModifier carries a
 * node along a path. The smoothing tests compare samples with a separately written Hermite formula
 * and with the source points. The modifier tests use a Walker, whose step() runs one frame and
 * returns the position; in the timed walks one millisecond covers one unit of length.
 */
#include "engine/graphics/PathModifier.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

RefPtr<Path> pathOf(std::initializer_list<std::pair<int32_t, int32_t>> points) {
  RefPtr<Path> path = new Path();
  for (auto [x, y] : points) {
    path->addPoint(x, y);
  }
  return path;
}

// The Hermite curve in its basis form, independent of the sampler's
// polynomial form.
float hermite(float p0, float p1, float m0, float m1, float t) {
  float t2 = t * t;
  float t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 +
         (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * m1;
}

TEST(PathSmooth, ThreePointsWithClampedEndsBecomeTwentyOne) {
  RefPtr<Path> path = pathOf({{0, 0}, {10, 20}, {30, 0}});
  // Source and target are the same path, so writing samples must not spoil the points still to be
  // read. Two segments of 10 steps share their middle point: 2 * 10 + 1 = 21.
  path->smooth(*path, 0, 2, 10, true);
  ASSERT_EQ(path->count(), 21);
  // Tangents: zero at both ends, point 2 - point 0 at the middle point.
  const float mx = 30.0f;
  const float my = 0.0f;
  for (int32_t k = 0; k <= 10; ++k) {
    float t = static_cast<float>(k) / 10.0f;
    const PointF &first = path->point(k);
    EXPECT_NEAR(first.x, hermite(0, 10, 0, mx, t), 1e-4) << k;
    EXPECT_NEAR(first.y, hermite(0, 20, 0, my, t), 1e-4) << k;
    const PointF &second = path->point(10 + k);
    EXPECT_NEAR(second.x, hermite(10, 30, mx, 0, t), 1e-4) << k;
    EXPECT_NEAR(second.y, hermite(20, 0, my, 0, t), 1e-4) << k;
  }
  // Given points have to come through exactly, not just within the tolerance.
  EXPECT_EQ(path->point(10).x, 10.0f);
  EXPECT_EQ(path->point(20).y, 0.0f);
}

TEST(PathSmooth, EveryStepCountGivesAllItsSamples) {
  // Step lengths such as 1/9 and 1/10 have no exact float value, so adding them up could lose or
  // gain a final sample.
  for (int32_t steps : {1, 9, 10, 11, 18, 20}) {
    RefPtr<Path> source = pathOf({{0, 0}, {10, 20}, {30, 0}, {40, 40}});
    RefPtr<Path> out = new Path();
    source->smooth(*out, 0, 3, steps, true);
    ASSERT_EQ(out->count(), 3 * steps + 1) << steps;
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(out->point(i * steps).x, source->point(i).x) << steps;
      EXPECT_EQ(out->point(i * steps).y, source->point(i).y) << steps;
    }
  }
}

TEST(PathSmooth, TooShortOrBadInputNeverFails) {
  RefPtr<Path> empty = new Path();
  empty->smooth(*empty, 0, 5, 10, true);
  EXPECT_EQ(empty->count(), 0);
  RefPtr<Path> path = pathOf({{0, 0}, {10, 0}, {10, 10}});
  // A reversed range with no steps: the path only has to keep some points, in no particular shape.
  path->smooth(*path, 2, 0, 0, false);
  EXPECT_GT(path->count(), 0);
}

// A node on a path, moved frame by frame.
struct Walker {
  RefPtr<GameNode> node = new GameNode();
  PathModifier *modifier;
  Walker(Path *path, int32_t startIndex, int32_t duration, bool loop,
         uint32_t flags = 0)
      : modifier(new PathModifier(path, startIndex, duration, loop)) {
    modifier->flags = flags;
    GameNode::addModifier(node.get(), modifier);
  }
  std::pair<int32_t, int32_t> step(int32_t elapsed) {
    GameNode::runModifiers(node.get(), elapsed);
    return {node->getX(), node->getY()};
  }
  bool finished() const { return node->getModifiers().empty(); }
};

TEST(PathModifier, CrossingSeveralCornersInOneFrameStaysOnTheSquare) {
  RefPtr<Path> square = pathOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  Walker walker(square.get(), 0, 40, false);
  std::vector<std::pair<int32_t, int32_t>> positions;
  while (!walker.finished()) {
    // The second call stands at 25 units: two sides of 10 and 5 units of the third, which gives
    // 5,10. The third is past the 40 units and ends on the last point.
    positions.push_back(walker.step(25));
  }
  EXPECT_EQ(positions, (std::vector<std::pair<int32_t, int32_t>>{
                           {0, 0}, {5, 10}, {0, 0}}));
}

TEST(PathModifier, ConstantSpeedAlongAnOpenPath) {
  RefPtr<Path> path = pathOf({{0, 0}, {30, 0}, {30, 10}});
  Walker walker(path.get(), 0, 40, false);
  std::vector<std::pair<int32_t, int32_t>> positions;
  while (!walker.finished()) {
    // Time is shared out by length, not by segment: with 20 ms for each of the two segments the
    // second call would give 15,0 instead of 10,0.
    positions.push_back(walker.step(10));
  }
  EXPECT_EQ(positions, (std::vector<std::pair<int32_t, int32_t>>{
                           {0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10}}));
}

TEST(PathModifier, ZeroDurationLandsOnTheLastPointAndFlagsItsTarget) {
  RefPtr<Path> path = pathOf({{0, 0}, {30, 0}, {30, 10}});
  Walker walker(path.get(), 1, 0, false, Modifier::REMOVE_TARGET_WHEN_FINISHED);
  EXPECT_EQ(walker.step(16), (std::pair<int32_t, int32_t>{30, 10}));
  EXPECT_TRUE(walker.finished());
  EXPECT_TRUE(walker.node->isRemoveRequested());
}

TEST(PathModifier, LoopStartsAgainFromItsStartIndex) {
  RefPtr<Path> path = pathOf({{0, 0}, {20, 0}});
  Walker walker(path.get(), 0, 20, true);
  std::vector<int32_t> positions;
  // At 20 ms the pass is over, but the node is not put on the end point, and the new pass is
  // already 5 ms in when it first shows. So 20 never appears and 0 appears once.
  for (int i = 0; i < 7; ++i) {
    positions.push_back(walker.step(5).first);
  }
  // The pass ends after 15: the next frame stays, the one after starts over.
  EXPECT_EQ(positions, (std::vector<int32_t>{0, 5, 10, 15, 15, 5, 10}));
  EXPECT_FALSE(walker.finished());
}

TEST(PathModifier, EmptyPathFinishesWithoutMoving) {
  RefPtr<Path> empty = new Path();
  // The start index lies outside the path as well, so there is no point to read at all.
  Walker walker(empty.get(), 3, 100, false);
  walker.node->setX(7);
  EXPECT_EQ(walker.step(16), (std::pair<int32_t, int32_t>{7, 0}));
  EXPECT_TRUE(walker.finished());
}

} // namespace
