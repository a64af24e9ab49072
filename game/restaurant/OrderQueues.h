#pragma once

#include <array>
#include <cstdint>
#include <vector>

class Customer;
class PathGraph;
class PathNode;

// The counter's lines of standing places, each a fixed chain of walk-graph
// nodes from its front place to its back place. One instance while a game
// runs.
class OrderQueues {
public:
  static constexpr int32_t MAX_QUEUES = 5;

  struct QueuePlace {
    // The customer standing at or moving into this place; not owned.
    Customer *customer = nullptr;
    PathNode *node = nullptr;
    // To the node of the place in front; 0 for the front place.
    int32_t distance = 0;
  };
  // Front place first, back place last.
  using OrderQueue = std::vector<QueuePlace>;

  static void create();
  // Null while no game runs.
  static OrderQueues *instance();
  static void releaseInstance();

  // Empties the queues and builds one from each "order queue front" node,
  // taken by ascending node number.
  void build(const PathGraph &graph);
  // The nodes from the place standing on `node` back to its queue's back
  // place, `node` first; empty when no place stands on it.
  std::vector<PathNode *> placesBehind(const PathNode *node) const;
  // The worker has finished at the register: the customers waiting at the
  // fronts pay, booked as one payment.
  void collectPayments();

  std::array<OrderQueue, MAX_QUEUES> queues;
  int32_t queueCount = 0;
  // The payments booked during a collection, added by the paying
  // customers; 0 outside one.
  int32_t pendingAmount = 0;
  int32_t pendingTips = 0;

private:
  static OrderQueue chainFrom(PathNode *front);
};
