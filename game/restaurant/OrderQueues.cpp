#include "game/restaurant/OrderQueues.h"

#include "game/day/RestaurantState.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNodeType.h"

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<OrderQueues> orderQueues;
}

void OrderQueues::create() { orderQueues = std::make_unique<OrderQueues>(); }

OrderQueues *OrderQueues::instance() { return orderQueues.get(); }

void OrderQueues::releaseInstance() { orderQueues.reset(); }

void OrderQueues::build(const PathGraph &graph) {
  for (OrderQueue &queue : queues) {
    queue.clear();
  }
  int32_t built = 0;
  const auto nodeCount = static_cast<int32_t>(graph.getNodes().size());
  for (int32_t number = 1; number <= nodeCount && built < MAX_QUEUES;
       ++number) {
    PathNode *node = graph.nodeNumbered(number);
    if (node != nullptr && node->type == NODE_ORDER_QUEUE_FRONT) {
      queues[built++] = chainFrom(node);
    }
  }
  queueCount = built;
}

// Follows the queue places from the front until a back node shows; where
// several neighbours qualify the last listed counts. A chain that runs out of
// places, or comes back to one, ends without a back place, at its last one.
OrderQueues::OrderQueue OrderQueues::chainFrom(PathNode *front) {
  OrderQueue queue;
  PathNode *current = front;
  PathNode *previous = nullptr;
  PathNode *back = nullptr;
  auto inQueue = [&queue](const PathNode *node) {
    return std::any_of(queue.begin(), queue.end(),
                       [node](const QueuePlace &p) { return p.node == node; });
  };
  while (current != nullptr && back == nullptr && !inQueue(current)) {
    PathNode *candidate = nullptr;
    for (const PathNode::Neighbour &neighbour : current->neighbours) {
      if (neighbour.node == previous) {
        continue;
      }
      if (neighbour.node->type == NODE_ORDER_QUEUE_PLACE) {
        candidate = neighbour.node;
      } else if (neighbour.node->type == NODE_ORDER_QUEUE_BACK) {
        back = neighbour.node;
      }
    }
    queue.push_back({nullptr, current, 0});
    previous = current;
    current = candidate;
  }
  if (back != nullptr) {
    queue.push_back({nullptr, back, 0});
  }
  for (size_t i = 1; i < queue.size(); ++i) {
    const PathNode &place = *queue[i].node;
    const PathNode &inFront = *queue[i - 1].node;
    queue[i].distance =
        PathGraph::distance(place.x, place.y, inFront.x, inFront.y);
  }
  return queue;
}

std::vector<PathNode *> OrderQueues::placesBehind(const PathNode *node) const {
  std::vector<PathNode *> behind;
  for (int32_t q = 0; q < queueCount; ++q) {
    const OrderQueue &queue = queues[q];
    auto place =
        std::find_if(queue.begin(), queue.end(),
                     [node](const QueuePlace &p) { return p.node == node; });
    if (place != queue.end()) {
      for (; place != queue.end(); ++place) {
        behind.push_back(place->node);
      }
      return behind;
    }
  }
  return behind;
}

void OrderQueues::collectPayments() {
  int32_t payers = 0;
  for (int32_t i = 0; i < queueCount; ++i) {
    OrderQueue &queue = queues[static_cast<size_t>(i)];
    if (queue.empty() || queue.front().customer == nullptr ||
        !queue.front().customer->waitingToPay) {
      continue;
    }
    Customer *payer = queue.front().customer;
    queue.front().customer = nullptr;
    payer->pay(++payers);
  }
  if (pendingAmount > 0) {
    if (RestaurantState *restaurant = RestaurantState::instance()) {
      restaurant->addPayment(pendingAmount, pendingTips);
    }
  }
  pendingAmount = 0;
  pendingTips = 0;
}
