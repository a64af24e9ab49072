/*
 * Moves customers through the counter queues, from joining at the back to paying at the front.
 * build() turns the walk graph into chains of places, a message puts an arriving customer into a
 * back place, and update() then positions everyone and moves them up. A place's customer pointer
 * is the only record of who stands where, and the customer's own state and step progress tell
 * whether it is moving. A moving customer keeps its old place until the step is done. Payment
 * empties the front places, which lets the next customers advance.
 */
#include "game/restaurant/OrderQueues.h"

#include "engine/core/RefPtr.h"
#include "engine/graphics/MemorySurface32.h"
#include "game/day/GameFlow.h"
#include "game/day/OneTimeHint.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNodeType.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

const TypeRecord OrderQueues::typeRecord{&Sprite::typeRecord};

namespace {

RefPtr<OrderQueues> orderQueues;

constexpr size_t LOGIC_LAYER = 0;

// A move up advances this much per millisecond for every whole 10 pixels
// of its distance: 40 ms per 10 pixels.
constexpr float STEP_PER_MILLISECOND = 0.025f;
constexpr int32_t PIXELS_PER_STEP_UNIT = 10;
constexpr float STEP_DONE = 1.0f;

// The least occupied queue is sought from above any real count.
constexpr int32_t OCCUPIED_SEARCH_START = 999;

// Two or more customers paying at once explain the shared payment.
constexpr int32_t HINT_SEVERAL_PAYERS = 101;
constexpr int32_t PAYERS_FOR_HINT = 2;

bool isCustomer(const ControllerListener *sender) {
  return sender != nullptr &&
         isKindOf(sender->getTypeRecord(), &Customer::typeRecord);
}

// A customer moving up counts once, because it holds only the place it is leaving until it
// arrives.
int32_t occupiedPlaces(const OrderQueues::OrderQueue &queue) {
  return static_cast<int32_t>(std::count_if(
      queue.begin(), queue.end(), [](const OrderQueues::QueuePlace &place) {
        return place.customer != nullptr;
      }));
}

void standOn(Customer &customer, const PathNode &node) {
  customer.setX(node.x);
  customer.setY(node.y);
}

} // namespace

void OrderQueues::create() {
  orderQueues = new OrderQueues();
  GameFlow *flow = GameFlow::instance();
  // Without a flow or layer the instance still exists and can be built and asked, but it is not
  // hung anywhere by this call.
  if (flow != nullptr && flow->layers[LOGIC_LAYER]) {
    GameNode::appendChild(flow->layers[LOGIC_LAYER].get(), orderQueues.get());
  }
}

OrderQueues *OrderQueues::instance() { return orderQueues.get(); }

void OrderQueues::releaseInstance() {
  if (orderQueues) {
    // The layer may outlive the instance: its node then holds no customer.
    orderQueues->clear();
    orderQueues->setRemoveRequested(true);
  }
  orderQueues = nullptr;
}

// The node's picture is one clear pixel: the queues draw nothing.
OrderQueues::OrderQueues() : Sprite(0, 0, new MemorySurface32(1, 1)) {
  // Customers join by sending this message; join() is not called from outside.
  subscribe(MSG_JOIN_QUEUE, onJoinQueue);
}

void OrderQueues::build(const PathGraph &graph) {
  // Customers still queued are forgotten here, without any change to their state.
  clear();
  int32_t built = 0;
  const auto nodeCount = static_cast<int32_t>(graph.getNodes().size());
  for (int32_t number = 1; number <= nodeCount; ++number) {
    PathNode *node = graph.nodeNumbered(number);
    if (node == nullptr || node->type != NODE_ORDER_QUEUE_FRONT) {
      continue;
    }
    // The scan goes on past the limit so that every surplus front is logged.
    if (built == MAX_QUEUES) {
      std::fprintf(stderr,
                   "counter queue front %d ignored: a restaurant has at most "
                   "%d queues\n",
                   number, MAX_QUEUES);
      continue;
    }
    // A failed chain does not use up an index: if the second of three fronts fails, the third
    // becomes queue 1. The built queues therefore fill 0 to queueCount - 1 without gaps.
    OrderQueue queue = chainFrom(node, built);
    if (!queue.empty()) {
      queues[static_cast<size_t>(built++)] = std::move(queue);
    }
  }
  queueCount = built;
  RestaurantState *restaurant = RestaurantState::instance();
  if (restaurant != nullptr && restaurant->foodBags) {
    restaurant->foodBags->layout(queueCount);
  }
}

// Follows the queue places from the front until a back node shows; where
// several neighbours qualify the last listed counts. A chain that runs out
// of places, or would come back onto one, has no back and makes no queue.
OrderQueues::OrderQueue OrderQueues::chainFrom(PathNode *front, int32_t index) {
  OrderQueue queue;
  auto inQueue = [&queue](const PathNode *node) {
    return std::any_of(queue.begin(), queue.end(),
                       [node](const QueuePlace &p) { return p.node == node; });
  };
  PathNode *current = front;
  PathNode *previous = nullptr;
  PathNode *back = nullptr;
  while (current != nullptr && back == nullptr) {
    PathNode *candidate = nullptr;
    for (const PathNode::Neighbour &neighbour : current->neighbours) {
      // Neighbour links can lead both ways, so the place just left is skipped to keep the walk
      // from turning round.
      if (neighbour.node == previous) {
        continue;
      }
      if (neighbour.node->type == NODE_ORDER_QUEUE_PLACE) {
        candidate = neighbour.node;
      } else if (neighbour.node->type == NODE_ORDER_QUEUE_BACK) {
        back = neighbour.node;
      }
    }
    // Added even in the round that found the back, so the back node can follow it below. Front, A,
    // B and back give four places, with the front at index 0.
    queue.push_back({nullptr, current, 0});
    previous = current;
    // Without the check against places already taken, a ring of place nodes with no back would
    // keep this loop running forever.
    current = candidate != nullptr && !inQueue(candidate) ? candidate : nullptr;
  }
  if (back == nullptr) {
    std::fprintf(stderr,
                 "counter queue %d from front %d reaches no back place; not "
                 "built\n",
                 index, front->number);
    return {};
  }
  queue.push_back({nullptr, back, 0});
  // Starts at 1 because the front place has nothing ahead and keeps distance 0.
  for (size_t i = 1; i < queue.size(); ++i) {
    const PathNode &place = *queue[i].node;
    const PathNode &inFront = *queue[i - 1].node;
    queue[i].distance =
        PathGraph::distance(place.x, place.y, inFront.x, inFront.y);
  }
  return queue;
}

void OrderQueues::clear() {
  // queueCount is not touched, so code that loops up to it must cope with empty queues.
  for (OrderQueue &queue : queues) {
    queue.clear();
  }
}

void OrderQueues::update(int32_t elapsedMilliseconds) {
  // Placing comes first, so the positions set here show the progress reached in the previous
  // update. A customer whose step ends below is put exactly on its new node in the next one.
  for (int32_t q = 0; q < queueCount; ++q) {
    placeCustomers(queues[static_cast<size_t>(q)]);
  }
  for (int32_t q = 0; q < queueCount; ++q) {
    advance(queues[static_cast<size_t>(q)], elapsedMilliseconds);
  }
}

void OrderQueues::placeCustomers(OrderQueue &queue) {
  for (size_t i = 0; i < queue.size(); ++i) {
    Customer *customer = queue[i].customer;
    if (customer == nullptr) {
      continue;
    }
    const PathNode &place = *queue[i].node;
    // Any state other than walking up means standing exactly on the node of the place.
    if (customer->state != CustomerState::Q_ORD_WLK) {
      standOn(*customer, place);
      continue;
    }
    // The front place has no index before it to walk towards, so it is handled before the access
    // to i - 1 below.
    if (i == 0) {
      standOn(*customer, place);
      customer->queueWalkDistance = 0.0f;
      continue;
    }
    const PathNode &inFront = *queue[i - 1].node;
    // The position lies on the straight line to the place in front: from x 100 towards x 60 at
    // progress 0.5 it is 100 + (-40 * 0.5) = 80.
    const float t = customer->queueStepProgress;
    const int32_t x =
        place.x +
        static_cast<int32_t>(static_cast<float>(inFront.x - place.x) * t);
    const int32_t y =
        place.y +
        static_cast<int32_t>(static_cast<float>(inFront.y - place.y) * t);
    // Measured from the old position, so this must come before setX() and setY(), or the distance
    // would always be 0.
    const auto dx = static_cast<float>(x - customer->getX());
    const auto dy = static_cast<float>(y - customer->getY());
    customer->queueWalkDistance = std::sqrt(dx * dx + dy * dy);
    customer->setX(x);
    customer->setY(y);
  }
}

// One step per queue and frame: whoever starts or ends a move up holds back
// the customers behind it until the next frame.
void OrderQueues::advance(OrderQueue &queue, int32_t elapsedMilliseconds) {
  // A negative frame time counts as 0, so progress never runs backwards.
  const int32_t elapsed = std::max(elapsedMilliseconds, 0);
  for (size_t i = 1; i < queue.size(); ++i) {
    Customer *customer = queue[i].customer;
    if (customer == nullptr) {
      continue;
    }
    QueuePlace &inFront = queue[i - 1];
    // Only a standing customer may start a step, and only into an empty place. The customer is not
    // entered there yet; that happens when the step ends.
    if (customer->state == CustomerState::Q_ORD_STND &&
        inFront.customer == nullptr) {
      customer->queueStepProgress = 0.0f;
      customer->state = CustomerState::Q_ORD_WLK;
      return;
    }
    if (customer->state != CustomerState::Q_ORD_WLK) {
      continue;
    }
    // Whole units only: a distance of 57 gives 5 units, so a 16 ms frame adds 16 * 0.025 / 5 =
    // 0.08 and the step takes about 200 ms.
    const int32_t units = queue[i].distance / PIXELS_PER_STEP_UNIT;
    // A step shorter than one unit would divide by zero: it ends in the
    // pass after the one that started it, whatever the frame's length.
    if (units <= 0) {
      customer->queueStepProgress = STEP_DONE;
    } else {
      customer->queueStepProgress += static_cast<float>(elapsed) *
                                     STEP_PER_MILLISECOND /
                                     static_cast<float>(units);
    }
    // Progress beyond 1 is dropped, not carried into the next step.
    if (customer->queueStepProgress >= STEP_DONE) {
      customer->state = CustomerState::Q_ORD_STND;
      customer->movedUpMark = 1;
      customer->queueStepProgress = 0.0f;
      // The place in front is still free here, since join() fills only back places and a step
      // covers just one place. Both pointers change together, so the customer is never in two
      // places or in none.
      inFront.customer = customer;
      queue[i].customer = nullptr;
      return;
    }
  }
}

bool OrderQueues::onJoinQueue(ControllerListener *listener,
                              ControllerListener *sender,
                              std::string senderName) {
  (void)senderName;
  // The type check must come before the cast, as any sender could post the message.
  if (isCustomer(sender)) {
    static_cast<OrderQueues *>(listener)->join(static_cast<Customer *>(sender));
  }
  return false;
}

// The queue is the last one whose back place stands where the customer
// stands; a customer already in a queue is not taken in twice.
void OrderQueues::join(Customer *customer) {
  // A customer without a current node stands at no back place and cannot be matched.
  if (customer->walker.currentNode == nullptr || contains(customer)) {
    return;
  }
  for (int32_t q = queueCount - 1; q >= 0; --q) {
    OrderQueue &queue = queues[static_cast<size_t>(q)];
    if (queue.empty() || queue.back().node != customer->walker.currentNode) {
      continue;
    }
    // When the back place is taken, the customer is not queued, startQueueing() is not called and
    // no other queue is tried.
    if (queue.back().customer == nullptr) {
      queue.back().customer = customer;
      customer->startQueueing();
    }
    return;
  }
}

OrderQueues::OrderQueue *OrderQueues::chooseQueue() {
  if (queueCount <= 0) {
    return nullptr;
  }
  // People are counted, not free places: a queue with 2 of 2 places taken is preferred to one with
  // 3 of 5. hasFreePlace() answers the question of room. Nothing is reserved for the newcomer.
  int32_t fewest = OCCUPIED_SEARCH_START;
  int32_t chosen = -1;
  bool anyoneQueued = false;
  for (int32_t q = 0; q < queueCount; ++q) {
    const int32_t occupied = occupiedPlaces(queues[static_cast<size_t>(q)]);
    anyoneQueued = anyoneQueued || occupied > 0;
    // The strict comparison gives ties to the lowest index: counts of 2, 1 and 1 choose queue 1.
    if (occupied < fewest) {
      fewest = occupied;
      chosen = q;
    }
  }
  // With nobody queued, every count is 0 and the search would always give queue 0, so a random
  // queue replaces it.
  if (!anyoneQueued) {
    chosen = std::rand() % queueCount;
  }
  OrderQueue &queue = queues[static_cast<size_t>(chosen)];
  // Emptied and not yet built again: nowhere to walk to.
  return queue.empty() ? nullptr : &queue;
}

bool OrderQueues::hasFreePlace() const {
  for (int32_t q = 0; q < queueCount; ++q) {
    const OrderQueue &queue = queues[static_cast<size_t>(q)];
    // A cleared queue has 0 taken of 0 places and so offers no room.
    if (occupiedPlaces(queue) < static_cast<int32_t>(queue.size())) {
      return true;
    }
  }
  return false;
}

int32_t OrderQueues::queueOf(const Customer *customer) const {
  // Free places hold null, so without this test a null customer would be found in the first queue
  // with a gap.
  if (customer == nullptr) {
    return -1;
  }
  for (int32_t q = 0; q < queueCount; ++q) {
    const OrderQueue &queue = queues[static_cast<size_t>(q)];
    if (std::any_of(queue.begin(), queue.end(),
                    [customer](const QueuePlace &place) {
                      return place.customer == customer;
                    })) {
      return q;
    }
  }
  return -1;
}

bool OrderQueues::contains(const Customer *customer) const {
  return queueOf(customer) >= 0;
}

bool OrderQueues::isAtFront(const Customer *customer) const {
  // A customer in no queue has index -1 and so is not at the front.
  return placeIndex(customer) == 0;
}

int32_t OrderQueues::placeIndex(const Customer *customer) const {
  const int32_t q = queueOf(customer);
  if (q < 0) {
    return -1;
  }
  const OrderQueue &queue = queues[static_cast<size_t>(q)];
  for (size_t i = 0; i < queue.size(); ++i) {
    if (queue[i].customer == customer) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t OrderQueues::foodBagIndex(const Customer *customer) const {
  const int32_t q = queueOf(customer);
  if (q < 0) {
    return -1;
  }
  // Holds queue indices, sorted by the x of their back places. With backs at x 300, 100 and 200
  // the order becomes 1, 2, 0, so a customer in queue 0 gets bag 2.
  std::vector<int32_t> leftToRight(static_cast<size_t>(queueCount));
  std::iota(leftToRight.begin(), leftToRight.end(), 0);
  auto backX = [this](int32_t index) {
    const OrderQueue &queue = queues[static_cast<size_t>(index)];
    return queue.empty() ? 0 : queue.back().node->x;
  };
  // A stable sort keeps queues with the same back x in index order, so their bags do not swap
  // between calls.
  std::stable_sort(
      leftToRight.begin(), leftToRight.end(),
      [&backX](int32_t a, int32_t b) { return backX(a) < backX(b); });
  return static_cast<int32_t>(
      std::find(leftToRight.begin(), leftToRight.end(), q) -
      leftToRight.begin());
}

void OrderQueues::placeQueueOf(const Customer *customer) {
  const int32_t q = queueOf(customer);
  if (q >= 0) {
    // Positions the whole queue at once, without waiting for the next update() and without
    // advancing any step.
    placeCustomers(queues[static_cast<size_t>(q)]);
  }
}

void OrderQueues::removeCustomer(const Customer *customer) {
  if (customer == nullptr) {
    return;
  }
  // Goes through the whole array without stopping at the first match. The customer's state and
  // position stay as they are; only the places are freed.
  for (OrderQueue &queue : queues) {
    for (QueuePlace &place : queue) {
      if (place.customer == customer) {
        place.customer = nullptr;
      }
    }
  }
}

std::vector<PathNode *> OrderQueues::placesBehind(const PathNode *node) const {
  std::vector<PathNode *> behind;
  for (int32_t q = 0; q < queueCount; ++q) {
    const OrderQueue &queue = queues[static_cast<size_t>(q)];
    auto place =
        std::find_if(queue.begin(), queue.end(),
                     [node](const QueuePlace &p) { return p.node == node; });
    // Only the first queue containing the node is used. For front, A, B and back, asking for A
    // gives A, B and back.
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
  for (int32_t q = 0; q < queueCount; ++q) {
    OrderQueue &queue = queues[static_cast<size_t>(q)];
    // Only the front customer can pay, and only in state WT_PAY; one still ordering keeps its
    // place.
    Customer *payer = queue.empty() ? nullptr : queue.front().customer;
    if (payer == nullptr || payer->state != CustomerState::WT_PAY) {
      continue;
    }
    // Payers are numbered from 1 in queue order. Each must have paid before the totals are booked
    // below, because pay() adds to the pending sums.
    payer->pay(++payers);
    removeCustomer(payer);
  }
  // Tips are booked only along with a positive amount.
  if (pendingAmount > 0) {
    if (RestaurantState *restaurant = RestaurantState::instance()) {
      restaurant->addPayment(pendingAmount, pendingTips);
    }
  }
  // Reset even when nothing was booked, so no sum leaks into the next collection.
  pendingAmount = 0;
  pendingTips = 0;
  GameFlow *flow = GameFlow::instance();
  // The hint is asked about only after at least two have paid and a flow exists to show it.
  if (payers >= PAYERS_FOR_HINT && flow != nullptr &&
      isOneTimeHintDue(HINT_SEVERAL_PAYERS)) {
    flow->showBlockingHint(HINT_SEVERAL_PAYERS);
  }
}
