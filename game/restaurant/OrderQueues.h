#pragma once

#include "engine/graphics/Sprite.h"
#include "game/restaurant/ControllerListener.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Customer;
class PathGraph;
class PathNode;

// The counter's lines of standing places, each a fixed chain of walk-graph
// nodes from its front place to its back place. A customer joins at the
// back, moves up whenever the place in front frees, orders at the front and
// waits there to pay. One instance while a game runs; its node sits in the
// logic layer for its per-frame update and shows a single clear pixel.
class OrderQueues : public ControllerListener, public Sprite {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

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

  // Makes the instance, the program-wide pointer holding one reference, and
  // hangs it last into the game flow's logic layer.
  static void create();
  // Null while no game runs.
  static OrderQueues *instance();
  // Frees the places and drops the program-wide reference; the node leaves
  // its layer in the next removal walk.
  static void releaseInstance();

  OrderQueues();

  // Empties the queues and builds one from each "order queue front" node,
  // taken by ascending node number, at most MAX_QUEUES.
  void build(const PathGraph &graph);
  // Empties every queue; the count stays until the next build.
  void clear();
  // Puts the queued customers where they stand, then moves them up.
  void update(int32_t elapsedMilliseconds) override;

  // The queue a newcomer walks to, the least occupied one; null when there
  // is no queue to walk to.
  OrderQueue *chooseQueue();
  bool hasFreePlace() const;
  bool contains(const Customer *customer) const;
  bool isAtFront(const Customer *customer) const;
  // 0 at the front; -1 when the customer is in no queue.
  int32_t placeIndex(const Customer *customer) const;
  // The counter bag of the customer's queue, counted from the queue whose
  // back place stands leftmost; -1 when the customer is in no queue.
  int32_t foodBagIndex(const Customer *customer) const;
  // Puts the customers of the customer's queue where they stand.
  void placeQueueOf(const Customer *customer);
  // Frees every place that holds the customer.
  void removeCustomer(const Customer *customer);
  // The nodes from the place standing on `node` back to its queue's back
  // place, `node` first; empty when no place stands on it.
  std::vector<PathNode *> placesBehind(const PathNode *node) const;
  // The worker has finished at the register: the customers waiting at the
  // fronts pay, booked as one payment.
  void collectPayments();

  // The payments booked during a collection, added by the paying
  // customers; 0 outside one.
  int32_t pendingAmount = 0;
  int32_t pendingTips = 0;
  std::array<OrderQueue, MAX_QUEUES> queues;
  int32_t queueCount = 0;

private:
  static bool onJoinQueue(ControllerListener *listener,
                          ControllerListener *sender, std::string senderName);

  // The queue whose index is `index`, built from `front`; empty when the
  // chain of places finds no back node.
  static OrderQueue chainFrom(PathNode *front, int32_t index);
  static void placeCustomers(OrderQueue &queue);
  static void advance(OrderQueue &queue, int32_t elapsedMilliseconds);
  // The index of the queue holding the customer, or -1.
  int32_t queueOf(const Customer *customer) const;
  void join(Customer *customer);
};
