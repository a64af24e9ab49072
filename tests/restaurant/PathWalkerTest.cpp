/*
 * Walks PathWalker over small graphs and checks where it stands, what its steps return and which
 * way it faces. A request through goTo places the walker if needed, fills route with the nodes
 * still ahead and sets walking; repeated steps then use up the route until walking is cleared. The
 * graph must be set before any of this. The queue test also depends on the shared OrderQueues,
 * which is built from the graph before the walks and released afterwards. The last test repeats
 * the cycle on random floors with a limit on the frames.
 */
#include "game/restaurant/PathWalker.h"
#include "engine/core/Random.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNodeType.h"
#include "tests/restaurant/WalkGraphFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The frame of the examples: 200 px/s at 50 ms a frame, 10 px a step.
constexpr int32_t FRAME_MS = 50;
constexpr float SPEED = 200.0f;

// The graph is set first, because arrive gets a mere number, which means something only within a
// graph.
PathWalker walkerOn(PathGraph &graph, int32_t number) {
  PathWalker walker;
  walker.graph = &graph;
  walker.arrive(number);
  return walker;
}

} // namespace

TEST(PathWalker, WalksAnEdgeOf25PixelsIn3StepsOf10) {
  RefPtr<PathGraph> graph =
      WalkGraphBuilder().node(1, 0, 0).node(2, 25, 0).edge(1, 2).build();
  PathWalker walker = walkerOn(*graph, 1);
  walker.goTo(2, 0, false, 0, 0);
  ASSERT_TRUE(walker.walking);
  struct Frame {
    float distance;
    int32_t x;
    bool walking;
  };
  // The third step has 5 px left and ends on the node at x = 25 instead of passing it. A step that
  // arrives returns 0, as does a step while standing.
  for (const Frame &f : {Frame{10, 10, true}, Frame{10, 20, true},
                         Frame{0, 25, false}, Frame{0, 25, false}}) {
    EXPECT_FLOAT_EQ(walker.step(FRAME_MS, SPEED), f.distance);
    EXPECT_EQ(walker.x, f.x);
    EXPECT_EQ(walker.walking, f.walking);
  }
  EXPECT_EQ(walker.currentNode->number, 2);
  EXPECT_TRUE(walker.route.empty());
  // Still the 10 px of the last step that returned a distance, though two steps have returned 0
  // since.
  EXPECT_FLOAT_EQ(walker.lastStepDistance, 10.0f);
  EXPECT_EQ(walker.progress, 0.0);
}

TEST(PathWalker, RequestsThatStartNoWalk) {
  RefPtr<PathGraph> graph = WalkGraphBuilder()
                                .node(1, 0, 0)
                                .node(2, 100, 0)
                                .node(3, 100, 100, "table spot")
                                .edge(1, 2)
                                .edge(2, 3)
                                .build();
  // The last two arguments of goTo are the owner's position. From (90, 10) node 2 is about 14 away
  // and the nearest, so the walker is put there and the walk to 1 starts from it. The route leaves
  // out the node it stands on.
  PathWalker walker;
  walker.graph = graph.get();
  // Not placed: first on the node nearest to the owner.
  walker.goTo(1, 0, false, 90, 10);
  EXPECT_TRUE(walker.placed);
  EXPECT_EQ(walker.currentNode->number, 2);
  EXPECT_EQ(walker.x, 100);
  EXPECT_TRUE(walker.walking);
  EXPECT_EQ(numbersOf(walker.route), (std::vector<int32_t>{1}));
  // While walking nothing redirects the walk.
  walker.step(FRAME_MS, SPEED);
  walker.goTo(3, 0, false, 0, 0);
  EXPECT_EQ(numbersOf(walker.route), (std::vector<int32_t>{1}));

  PathWalker standing = walkerOn(*graph, 3);
  // The current node, and a number no node has.
  for (int32_t target : {3, 4, 0}) {
    // A number without a node is dropped at once. A node that exists but cannot be reached is
    // different: it starts a walk with an empty route, which the next step ends.
    standing.goTo(target, 0, false, 0, 0);
    EXPECT_FALSE(standing.walking) << target;
    EXPECT_TRUE(standing.route.empty());
  }
  // No type here means a node of any type, so the nearest one, node 1, is taken. With a type
  // given, node 3 is chosen although it is farther away.
  standing.placeAtNearestOfType(0, 0, NODE_NO_TYPE);
  EXPECT_EQ(standing.currentNode->number, 1);
  standing.placeAtNearestOfType(0, 0, NODE_TABLE_SPOT);
  EXPECT_EQ(standing.currentNode->number, 3);
  EXPECT_EQ(standing.y, 100);
  // No node of the type within reach: 0, which no node has.
  standing.placeAtNearestOfType(0, 0, NODE_WORKER_ONLY);
  EXPECT_EQ(standing.currentNode->number, 3);

  // The owner is too far from every node to be placed, so the request is dropped. A step must cope
  // with a walker that was never placed.
  PathWalker off;
  off.graph = graph.get();
  off.goTo(1, 0, false, 50000, 50000);
  EXPECT_FALSE(off.placed);
  EXPECT_FALSE(off.walking);
  EXPECT_EQ(off.step(FRAME_MS, SPEED), 0.0f);
}

TEST(PathWalker, StepsNeverSlowerThanTheMinimumSpeed) {
  RefPtr<PathGraph> graph =
      WalkGraphBuilder().node(1, 0, 0).node(2, 0, 1000).edge(1, 2).build();
  struct Case {
    float speed;
    int32_t elapsed;
    float distance;
  };
  // 5 px in 100 ms is 50 px/s, the least speed. Zero, negative and slightly lower speeds are
  // raised to it, and so is NaN, which fails every ordered comparison. At 330 px/s, 16 ms give
  // 5.28 px. Without elapsed time, or with a negative one, there is no movement, whatever the
  // speed.
  const Case cases[] = {
      {0.0f, 100, 5.0f},
      {-150.0f, 100, 5.0f},
      {std::numeric_limits<float>::quiet_NaN(), 100, 5.0f},
      {49.0f, 100, 5.0f},
      {150.0f, 100, 15.0f},
      {330.0f, 16, 5.28f},
      {330.0f, 0, 0.0f},
      {330.0f, -16, 0.0f},
  };
  for (const Case &c : cases) {
    PathWalker walker = walkerOn(*graph, 1);
    walker.goTo(2, 0, false, 0, 0);
    EXPECT_FLOAT_EQ(walker.step(c.elapsed, c.speed), c.distance) << c.speed;
    // Positions are whole pixels, so 5.28 shows as 5. The edge of 1000 px is long enough that no
    // case arrives, which would return 0.
    EXPECT_EQ(walker.y, static_cast<int32_t>(c.distance)) << c.speed;
  }
}

TEST(PathWalker, FallsBackToAnyRouteAndEndsAWalkWithoutOne) {
  // 1-2-3 through a worker-only node, 4 alone.
  RefPtr<PathGraph> graph = WalkGraphBuilder()
                                .node(1, 0, 0)
                                .node(2, 10, 0, "worker only")
                                .node(3, 20, 0)
                                .node(4, 50, 50)
                                .edge(1, 2)
                                .edge(2, 3)
                                .build();
  PathWalker walker = walkerOn(*graph, 1);
  // Node 2 is the only way to 3 and its type is masked. The mask gives way here, and the route
  // leads through it.
  walker.goTo(3, NODE_WORKER_ONLY, true, 0, 0);
  EXPECT_EQ(numbersOf(walker.route), (std::vector<int32_t>{2, 3}));

  PathWalker stranded = walkerOn(*graph, 3);
  // Node 4 exists but has no edge. The request counts as a walk with nothing ahead, so callers see
  // walking become true and then false on the next step, with the walker where it was.
  stranded.goTo(4, 0, false, 0, 0);
  EXPECT_TRUE(stranded.walking);
  EXPECT_TRUE(stranded.route.empty());
  EXPECT_EQ(stranded.step(FRAME_MS, SPEED), 0.0f);
  EXPECT_FALSE(stranded.walking);
  EXPECT_EQ(stranded.currentNode->number, 3);
  EXPECT_EQ(stranded.x, 20);
}

TEST(PathWalker, FacingAtTheBoundaryAngles) {
  struct Case {
    int32_t dx, dy, facing;
  };
  // The angle is 0 to the left, pi / 2 for growing y, pi to the right and 3 pi / 2 for falling y.
  // The diagonals belong to fixed sides: pi / 4 and 7 pi / 4 to left, 3 pi / 4 to towards, 5 pi /
  // 4 to away, which leaves right without either of its limits. The neighbours with a 9 lie just
  // beside a limit.
  const Case cases[] = {
      {-10, 0, PathWalker::FACING_LEFT},
      {-10, 10, PathWalker::FACING_LEFT},  // pi / 4
      {-10, -10, PathWalker::FACING_LEFT}, // 7 pi / 4
      {-10, 9, PathWalker::FACING_LEFT},
      {-9, 10, PathWalker::FACING_TOWARDS},
      {0, 10, PathWalker::FACING_TOWARDS},
      {10, 10, PathWalker::FACING_TOWARDS}, // 3 pi / 4
      {10, 9, PathWalker::FACING_RIGHT},
      {10, 0, PathWalker::FACING_RIGHT},
      {10, -9, PathWalker::FACING_RIGHT},
      {10, -10, PathWalker::FACING_AWAY}, // 5 pi / 4
      {0, -10, PathWalker::FACING_AWAY},
      {-9, -10, PathWalker::FACING_AWAY},
      {0, 0, PathWalker::FACING_LEFT}, // angle 0
  };
  for (const Case &c : cases) {
    RefPtr<PathGraph> graph = WalkGraphBuilder()
                                  .node(1, 100, 100)
                                  .node(2, 100 + c.dx, 100 + c.dy)
                                  .edge(1, 2)
                                  .build();
    PathWalker walker = walkerOn(*graph, 1);
    // A standing walker faces towards. Once goTo has run, the direction follows the first edge
    // before any step is taken.
    EXPECT_EQ(walker.facing(), PathWalker::FACING_TOWARDS);
    walker.goTo(2, 0, false, 0, 0);
    EXPECT_EQ(walker.facing(), c.facing) << c.dx << ", " << c.dy;
  }
}

TEST(PathWalker, LeavesACounterQueueThroughThePlacesBehind) {
  // Queue 1 (front) - 2 - 3 - 4 (back); the back leads on to the exit 5
  // through the worker-only 7; 6 is a queue place of no queue; 2 and 6 see
  // the exit directly.
  RefPtr<PathGraph> graph = WalkGraphBuilder()
                                .node(1, 0, 0, "order queue front")
                                .node(2, 0, 10, "order queue place")
                                .node(3, 0, 20, "order queue place")
                                .node(4, 0, 30, "order queue back")
                                .node(5, 100, 10, "customer exit")
                                .node(6, 100, 0, "order queue place")
                                .node(7, 50, 30, "worker only")
                                .edge(1, 2)
                                .edge(2, 3)
                                .edge(3, 4)
                                .edge(4, 7)
                                .edge(7, 5)
                                .edge(2, 5)
                                .edge(6, 5)
                                .build();
  // The queues must be built from this graph before the first walk. Without them node 2 takes its
  // direct edge to the exit, as the end of the test shows.
  OrderQueues::create();
  OrderQueues::instance()->build(*graph);
  struct Case {
    int32_t start;
    int32_t excludedTypes;
    std::vector<int32_t> route;
  };
  // In the first case the mask names the type of place 3, yet the way to the back still uses it;
  // the mask matters from 4 on, where 7 and 3 are both shut out. The second case asks for 4 to 5
  // again without a mask and gets 7, 5, which at 50 + 53 = 103 beats going back by 3 and 2 at 120.
  const Case cases[] = {
      // The rest has no route: the walk ends at the back place.
      {2, NODE_WORKER_ONLY | NODE_ORDER_QUEUE_PLACE, {3, 4}},
      // The failure cached nothing.
      {2, 0, {3, 4, 7, 5}},
      {4, 0, {7, 5}},
      {6, 0, {5}},
  };
  for (const Case &c : cases) {
    PathWalker walker = walkerOn(*graph, c.start);
    walker.goTo(5, c.excludedTypes, true, 0, 0);
    EXPECT_EQ(numbersOf(walker.route), c.route) << c.start;
    while (walker.walking) {
      walker.step(FRAME_MS, SPEED);
    }
    // The walk ends on the last node of the route, which in the first case is the back place 4 and
    // not the exit.
    EXPECT_EQ(walker.currentNode->number, c.route.back());
  }
  // To the back place itself: no way on from there.
  PathWalker toBack = walkerOn(*graph, 2);
  toBack.goTo(4, 0, true, 0, 0);
  EXPECT_EQ(numbersOf(toBack.route), (std::vector<int32_t>{3, 4}));
  // Without the queues, the plain route.
  OrderQueues::releaseInstance();
  PathWalker walker = walkerOn(*graph, 2);
  walker.goTo(5, 0, true, 0, 0);
  EXPECT_EQ(numbersOf(walker.route), (std::vector<int32_t>{5}));
}

// Random connected floors with a few nodes apart: every walk ends on its
// target within the route's length at the walk's step plus two frames an
// edge; a walk to a node apart ends on the next step where it started.
TEST(PathWalker, EveryWalkEndsOnItsTargetInTime) {
  Random random(1410, 0);
  int32_t walks = 0;
  int32_t strandedWalks = 0;
  for (int32_t trial = 0; trial < 30; ++trial) {
    // From 2 to 200 connected nodes, and up to two more that get no edge. Those have the highest
    // numbers, so a target above connected is one that cannot be reached.
    const int32_t connected = 2 + random.nextInt(199);
    const int32_t apart = random.nextInt(3);
    WalkGraphBuilder builder;
    for (int32_t n = 1; n <= connected + apart; ++n) {
      builder.node(n, random.nextInt(800), random.nextInt(600),
                   random.nextInt(4) == 0 ? "worker only" : "");
    }
    // Linking each node to an earlier one joins all of them to node 1, whatever is drawn. The
    // edges added afterwards only bring in cycles, doubles and loops.
    for (int32_t n = 2; n <= connected; ++n) {
      builder.edge(n, 1 + random.nextInt(n - 1));
    }
    for (int32_t e = 0; e < connected / 2; ++e) {
      builder.edge(1 + random.nextInt(connected),
                   1 + random.nextInt(connected));
    }
    RefPtr<PathGraph> graph = builder.build();
    PathWalker walker = walkerOn(*graph, 1);
    for (int32_t walk = 0; walk < 8; ++walk) {
      const int32_t target = apart > 0 && random.nextInt(6) == 0
                                 ? connected + 1 + random.nextInt(apart)
                                 : 1 + random.nextInt(connected);
      const float speed = static_cast<float>(random.nextInt(600));
      const int32_t frameMs = 1 + random.nextInt(100);
      // Kept before the walk, as currentNode moves on with it. The walker is reused, so each walk
      // starts where the last one ended.
      PathNode *start = walker.currentNode;
      walker.goTo(target, random.nextBoolean() ? NODE_WORKER_ONLY : 0,
                  random.nextBoolean(), 0, 0);
      if (target == start->number) {
        EXPECT_FALSE(walker.walking);
        continue;
      }
      ASSERT_TRUE(walker.walking);
      if (target > connected) {
        EXPECT_EQ(walker.step(frameMs, speed), 0.0f);
        EXPECT_FALSE(walker.walking);
        EXPECT_EQ(walker.currentNode, start);
        ++strandedWalks;
        continue;
      }
      // Must follow the walker's own rule for a step, including the least speed, or the bound
      // below would be too tight for slow walks.
      const double stepLength =
          frameMs * 0.001 * std::max(speed, PathWalker::MINIMUM_SPEED);
      double bound = 0.0;
      const PathNode *from = start;
      for (const PathNode *next : walker.route) {
        // An edge takes its length divided by the step, plus two frames for the rounding and the
        // arrival: 25 px at 10 px a step allow 4.5 frames, and 3 are needed. Nodes on the same
        // spot count as 1 px apart.
        bound += std::max(graph->pathLength(from, next), 1) / stepLength + 2;
        from = next;
      }
      int32_t frames = 0;
      // The bound also stops the loop, so a walk that never ends fails the check below instead of
      // hanging the test.
      while (walker.walking && frames <= bound) {
        walker.step(frameMs, speed);
        ++frames;
        // The nodes lie within 800 by 600, and a walker between two of them must stay inside as
        // well.
        ASSERT_TRUE(walker.x >= 0 && walker.x < 800 && walker.y >= 0 &&
                    walker.y < 600);
      }
      ASSERT_FALSE(walker.walking) << "trial " << trial << " walk " << walk;
      EXPECT_EQ(walker.currentNode->number, target);
      EXPECT_EQ(walker.x, walker.currentNode->x);
      EXPECT_EQ(walker.y, walker.currentNode->y);
      ++walks;
    }
  }
  // Of the 240 requests, enough must be finished walks and enough stranded ones to show that both
  // branches were tested.
  EXPECT_GT(walks, 150);
  EXPECT_GT(strandedWalks, 5);
}
