#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathGraph.h"
#include "tests/restaurant/WalkGraphFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<int32_t> placeNumbers(const OrderQueues::OrderQueue &queue) {
  std::vector<int32_t> numbers;
  for (const OrderQueues::QueuePlace &place : queue) {
    numbers.push_back(place.node->number);
  }
  return numbers;
}

} // namespace

TEST(OrderQueues, BuildsOneQueueFromEachFrontByNodeNumber) {
  // Fronts 7, 2 and 5: 2's back is its neighbour, 5's chain runs out of
  // places, 7's (the last listed place first) comes back onto itself.
  RefPtr<PathGraph> graph = WalkGraphBuilder()
                                .node(7, 0, 0, "order queue front")
                                .node(1, 0, 30, "order queue place")
                                .node(3, 0, 70, "order queue place")
                                .node(2, 100, 0, "order queue front")
                                .node(4, 100, 30, "order queue back")
                                .node(5, 200, 0, "order queue front")
                                .node(6, 200, 30, "order queue place")
                                .node(8, 300, 0, "order queue place")
                                .node(9, 300, 30, "order queue place")
                                .edge(7, 1)
                                .edge(1, 3)
                                .edge(3, 7)
                                .edge(2, 4)
                                .edge(5, 6)
                                .edge(8, 9)
                                .build();
  OrderQueues::create();
  OrderQueues &queues = *OrderQueues::instance();
  queues.build(*graph);
  ASSERT_EQ(queues.queueCount, 3);
  EXPECT_EQ(placeNumbers(queues.queues[0]), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(placeNumbers(queues.queues[1]), (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(placeNumbers(queues.queues[2]), (std::vector<int32_t>{7, 3, 1}));
  EXPECT_EQ(queues.queues[0][1].distance, 30);
  EXPECT_EQ(queues.queues[2][2].distance, 40);
  EXPECT_EQ(queues.queues[2][0].distance, 0);

  auto behind = [&](int32_t number) {
    std::vector<int32_t> numbers;
    for (const PathNode *node :
         queues.placesBehind(graph->nodeNumbered(number))) {
      numbers.push_back(node->number);
    }
    return numbers;
  };
  EXPECT_EQ(behind(3), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(behind(2), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(behind(8), (std::vector<int32_t>{}));
  OrderQueues::releaseInstance();
}
