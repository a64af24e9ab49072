/*
 * Checks the positions a sprite takes frame by frame while EasedMoveModifier carries it between
 * two points and back. runMove puts the modifier on a ModifierStage, advances it in 25 ms frames
 * and records each position in a Trace, along with whether the move finished and its sprite left
 * the stage. The tests compare these positions with expected points for linear and smooth legs,
 * pauses, leg counts and endless runs.
 */
#include "game/day/EasedMoveModifier.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Modifier.h"
#include "tests/day/ModifierStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using day_test::ModifierStage;
using Point = std::pair<int32_t, int32_t>;

constexpr uint32_t FRAME = 25;
constexpr int32_t X0 = 10;
constexpr int32_t Y0 = 20;
constexpr int32_t X1 = 110;
constexpr int32_t Y1 = 60;
constexpr Point START{X0, Y0};
constexpr Point FAR{X1, Y1};

struct Trace {
  std::vector<Point> points;
  bool finished = false;
  bool removed = false;
};

Trace runMove(EasedMoveModifier *move, int32_t frames, uint32_t flags = 0) {
  ModifierStage stage;
  // The sprite starts off the path, so a first recorded START proves that the modifier placed it
  // there at time 0.
  stage.sprite->setX(-1);
  stage.sprite->setY(-1);
  // The modifier is read after it may have left the stage, so a reference is held to the end.
  RefPtr<EasedMoveModifier> held(stage.add(move, flags));
  Trace trace;
  for (int32_t i = 0; i < frames && !stage.idle(); ++i) {
    stage.frame(FRAME);
    trace.points.push_back({stage.sprite->getX(), stage.sprite->getY()});
  }
  trace.finished = move->isFinished();
  trace.removed = !stage.onStage();
  return trace;
}

TEST(EasedMoveModifier, TwoLegsGoOutAndBackThenEnd) {
  struct Case {
    const char *what;
    int32_t legDuration;
    bool smooth;
    std::vector<Point> points;
  };
  // A 100 ms leg shows five points, at 0, 25, 50, 75 and 100 ms. Linear at 25 ms gives x = 10 +
  // 100 * 0.25 = 35. The smooth values fit 3t^2 - 2t^3: t = 0.25 gives 0.15625 and x = 25.6, cut
  // to 25. FAR appears twice because it ends one leg and starts the next.
  const std::vector<Case> cases = {
      {"linear",
       100,
       false,
       {START,
        {35, 30},
        {60, 40},
        {85, 50},
        FAR,
        FAR,
        {85, 50},
        {60, 40},
        {35, 30},
        START}},
      {"smooth",
       100,
       true,
       {START,
        {25, 26},
        {60, 40},
        {94, 53},
        FAR,
        FAR,
        {94, 53},
        {60, 40},
        {25, 26},
        START}},
      {"no leg time jumps", 0, false, {FAR, START}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Trace trace = runMove(
        new EasedMoveModifier(X0, Y0, X1, Y1, c.legDuration, 0, c.smooth, 2),
        20, Modifier::REMOVE_TARGET_WHEN_FINISHED);
    EXPECT_EQ(trace.points, c.points);
    EXPECT_TRUE(trace.finished);
    EXPECT_TRUE(trace.removed);
  }
}

TEST(EasedMoveModifier, PausesAtTheStartOnlyAndRunsForEver) {
  auto *move = new EasedMoveModifier(X0, Y0, X1, Y1, 100, 50, false, -1);
  // The extra reference lets legsLeft be read after runMove has dropped its stage.
  RefPtr<EasedMoveModifier> held(move);
  Trace trace = runMove(move, 1000);
  EXPECT_FALSE(trace.finished);
  EXPECT_EQ(move->legsLeft, -1);
  // The return starts at once at the far end; the start point holds for
  // the pause's two frames besides the end of the return leg.
  const std::vector<Point> round = {START,    {35, 30}, {60, 40}, {85, 50},
                                    FAR,      FAR,      {85, 50}, {60, 40},
                                    {35, 30}, START,    START};
  ASSERT_EQ(trace.points.size(), 1000u);
  for (size_t i = 0; i < trace.points.size(); ++i) {
    ASSERT_EQ(trace.points[i], round[i % round.size()]) << "frame " << i;
  }
}

TEST(EasedMoveModifier, ALegCountWithAPauseCountsEachReturnOnce) {
  Trace trace =
      runMove(new EasedMoveModifier(X0, Y0, X1, Y1, 100, 100, false, 4), 100);
  ASSERT_TRUE(trace.finished);
  int32_t atFar = 0;
  for (const Point &p : trace.points) {
    atFar += p == FAR ? 1 : 0;
  }
  // Out and back twice; it ends on the start point as the second return
  // ends, without a pause after it.
  EXPECT_EQ(atFar, 4);
  EXPECT_EQ(trace.points.back(), START);
  // 13 frames for the first round with its pause, 10 for the second.
  EXPECT_EQ(trace.points.size(), 23u);
}

TEST(EasedMoveModifier, DisabledAxisIsLeftAlone) {
  ModifierStage stage;
  stage.sprite->setY(77);
  EasedMoveModifier *move =
      stage.add(new EasedMoveModifier(X0, Y0, X1, Y1, 100, 0, false, 2));
  move->moveY = false;
  // The fifth frame stands at 100 ms, the end of the first leg, so x has arrived while y keeps its
  // own 77.
  for (int i = 0; i < 5; ++i) {
    stage.frame(FRAME);
  }
  EXPECT_EQ(stage.sprite->getX(), X1);
  EXPECT_EQ(stage.sprite->getY(), 77);
}

} // namespace
