#include "game/restaurant/OrderQueues.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Scene.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/FoodBags.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/PathGraph.h"
#include "tests/data/UserFolders.h"
#include "tests/restaurant/WalkGraphFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int32_t FLOOR_LAYER = 3;
constexpr int32_t FRAME_MS = 10;
// Far more frames than any move up here takes.
constexpr int32_t ENOUGH_FRAMES = 1000;

// Pays what it is given and records how it was called.
class QueueCustomer : public Customer {
public:
  QueueCustomer() : Customer(&DUMMY_NODE) {}
  // Only the walk: the queues alone move the customer between its states.
  void update(int32_t elapsedMilliseconds) override {
    Person::update(elapsedMilliseconds);
  }
  void pay(int32_t payer) override {
    OrderQueues &queues = *OrderQueues::instance();
    payers.push_back(payer);
    placeWhenPaying = queues.placeIndex(this);
    queues.pendingAmount += price;
    queues.pendingTips += tip;
    state = CustomerState::WLK_EXIT;
  }
  std::vector<int32_t> payers;
  int32_t placeWhenPaying = -1;
  int32_t price = 0;
  int32_t tip = 0;
};

std::vector<int32_t> placeNumbers(const OrderQueues::OrderQueue &queue) {
  std::vector<int32_t> numbers;
  for (const OrderQueues::QueuePlace &place : queue) {
    numbers.push_back(place.node->number);
  }
  return numbers;
}

// The front node's number of each built queue, in index order.
std::vector<int32_t> frontNumbers(const OrderQueues &queues) {
  std::vector<int32_t> numbers;
  for (int32_t q = 0; q < queues.queueCount; ++q) {
    numbers.push_back(
        queues.queues[static_cast<size_t>(q)].front().node->number);
  }
  return numbers;
}

// A queue of one front and one back, `dy` apart, at x.
void addTwoPlaceQueue(WalkGraphBuilder &builder, int32_t front, int32_t back,
                      int32_t x, int32_t dy = 30) {
  builder.node(front, x, 0, "order queue front")
      .node(back, x, dy, "order queue back")
      .edge(front, back);
}

// The game's layers in the order of the scene's node walk, the hub behind
// them, the restaurant state, the current player and the game scene with
// the blocking hint's description, run through the real walks.
class OrderQueuesTest : public UserFolders {
protected:
  void SetUp() override {
    UserFolders::SetUp();
    Properties::create();
    createLevelDescription();
    DialogDescriptions::create("no such file.xml");
    ASSERT_TRUE(DialogDescriptions::instance()->document.loadText(
        R"(<d><Node id="dialogs">
                <Dialog id="DIALOG_BLOCKING_HINT" width="300" height="200"/>
              </Node></d>)"));
    PlayerManager::create();
    player = static_cast<CulinaroPlayer *>(
        PlayerManager::instance()->addPlayer(new CulinaroPlayer("Ann")));
    ASSERT_TRUE(PlayerManager::instance()->selectPlayer("Ann"));
    // The hint of several payments at once has a description to show.
    RefPtr<Node> hint(new Node("", "Node"));
    Properties::instance()->setNode("hint_desc_101", hint.get());
    SceneManager::create();
    gameScene = new GameScene(nullptr);
    SceneManager::instance()->addScene("SCENE_GAME", gameScene);

    GameController::create();
    GameFlow::create();
    for (size_t layer : {1, 2, 3, 0, 4, 5, 6}) {
      GameNode::appendChild(root.get(),
                            GameFlow::instance()->layers[layer].get());
    }
    GameNode::appendChild(root.get(), GameController::instance());
    RestaurantState::create();
    OrderQueues::create();
  }
  void TearDown() override {
    customers.clear();
    GameNode::releaseChildren(root.get());
    OrderQueues::releaseInstance();
    RestaurantState::releaseInstance();
    GameFlow::releaseInstance();
    GameController::releaseInstance();
    SceneManager::releaseInstance();
    PlayerManager::releaseInstance();
    DialogDescriptions::releaseInstance();
    LevelDescription::releaseInstance();
    Properties::releaseInstance();
    UserFolders::TearDown();
  }

  OrderQueues &queues() { return *OrderQueues::instance(); }

  // Earlier graphs stay alive for the customers still standing on them.
  void build(const WalkGraphBuilder &builder) {
    graph = builder.build();
    graphs.push_back(graph);
    queues().build(*graph);
  }

  // A customer standing on the node, on the restaurant floor.
  QueueCustomer &customerOn(int32_t nodeNumber) {
    RefPtr<QueueCustomer> customer(new QueueCustomer);
    customer->walker.graph = graph.get();
    customer->walker.arrive(nodeNumber);
    GameNode::appendChild(GameFlow::instance()->layers[FLOOR_LAYER].get(),
                          customer.get());
    customers.push_back(customer);
    return *customer;
  }
  // A customer already taken into the place.
  QueueCustomer &queued(size_t queue, size_t place,
                        CustomerState state = CustomerState::Q_ORD_STND) {
    QueueCustomer &customer =
        customerOn(queues().queues[queue][place].node->number);
    customer.startQueueing();
    customer.state = state;
    queues().queues[queue][place].customer = &customer;
    return customer;
  }

  void frame(int32_t ms = FRAME_MS) {
    updater.update(static_cast<uint32_t>(ms));
    remover.update(static_cast<uint32_t>(ms));
  }

  RefPtr<GameNode> root = new GameNode;
  ModifierUpdater updater{root.get()};
  NodeRemover remover{root.get()};
  RefPtr<PathGraph> graph;
  std::vector<RefPtr<PathGraph>> graphs;
  std::vector<RefPtr<QueueCustomer>> customers;
  CulinaroPlayer *player = nullptr;
  Scene *gameScene = nullptr;
};

// Fronts numbered 7, 2 and 5 give queues 0, 1 and 2 in number order; a
// front beside its back is a queue of two places; the last listed place
// neighbour leads on. The node shows one clear pixel from the logic layer.
TEST_F(OrderQueuesTest, BuildsOneQueueFromEachFrontByNodeNumber) {
  WalkGraphBuilder builder;
  builder.node(7, 0, 0, "order queue front")
      .node(1, 0, 30, "order queue place")
      .node(3, 30, 70, "order queue place")
      .node(9, 30, 110, "order queue back")
      .node(2, 100, 0, "order queue front")
      .node(4, 100, 30, "order queue back")
      .node(5, 200, 0, "order queue front")
      .node(6, 200, 25, "order queue place")
      .node(8, 200, 50, "order queue back")
      .node(10, 300, 0)
      .edge(7, 1)
      .edge(7, 3)
      .edge(3, 9)
      .edge(2, 4)
      .edge(5, 6)
      .edge(6, 8)
      .edge(8, 10);
  RestaurantState::instance()->foodBags = new FoodBags;
  build(builder);
  ASSERT_EQ(queues().queueCount, 3);
  EXPECT_EQ(placeNumbers(queues().queues[0]), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(placeNumbers(queues().queues[1]), (std::vector<int32_t>{5, 6, 8}));
  EXPECT_EQ(placeNumbers(queues().queues[2]), (std::vector<int32_t>{7, 3, 9}));
  EXPECT_TRUE(queues().queues[3].empty());
  EXPECT_EQ(queues().queues[0][0].distance, 0);
  EXPECT_EQ(queues().queues[0][1].distance, 30);
  // sqrt(30 * 30 + 70 * 70) = 76.2
  EXPECT_EQ(queues().queues[2][1].distance, 76);
  EXPECT_EQ(RestaurantState::instance()->foodBags->count, 3);

  auto behind = [&](int32_t number) {
    return numbersOf(queues().placesBehind(graph->nodeNumbered(number)));
  };
  EXPECT_EQ(behind(6), (std::vector<int32_t>{6, 8}));
  EXPECT_EQ(behind(2), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(behind(10), (std::vector<int32_t>{}));

  EXPECT_TRUE(isKindOf(&queues(), &Sprite::typeRecord));
  EXPECT_EQ(queues().getParent(), GameFlow::instance()->layers[0].get());
  EXPECT_EQ(queues().getNextSibling(), nullptr);
  auto *pixel = static_cast<MemorySurface32 *>(queues().getImage());
  ASSERT_NE(pixel, nullptr);
  EXPECT_EQ(pixel->getWidth(), 1);
  EXPECT_EQ(pixel->getHeight(), 1);
  EXPECT_EQ(pixel->pixelWords()[0], 0u);
  EXPECT_EQ(queues().getAlpha(), 255);

  // Emptied for a day's reset, the count stays until the next build, but
  // no newcomer is sent to a queue without places.
  queued(1, 2);
  queues().clear();
  EXPECT_EQ(queues().queueCount, 3);
  EXPECT_FALSE(queues().contains(customers[0].get()));
  EXPECT_EQ(queues().chooseQueue(), nullptr);
  frame();
}

// Graphs the queues cannot all be built from: at most five queues, a chain
// without a back builds none, and one that comes back onto its places stops
// instead of running round for ever. Each dropped front is logged.
TEST_F(OrderQueuesTest, FrontsThatBuildNoQueue) {
  struct Case {
    const char *what;
    WalkGraphBuilder builder;
    std::vector<int32_t> fronts;
    bool logged;
  };
  std::vector<Case> cases;
  {
    WalkGraphBuilder six;
    for (int32_t q = 0; q < 6; ++q) {
      addTwoPlaceQueue(six, 2 * q + 1, 2 * q + 2, 100 * q);
    }
    cases.push_back({"a sixth front", six, {1, 3, 5, 7, 9}, true});
  }
  {
    WalkGraphBuilder noBack;
    noBack.node(1, 0, 0, "order queue front")
        .node(2, 0, 30, "order queue place")
        .node(3, 0, 60, "order queue place")
        .edge(1, 2)
        .edge(2, 3);
    addTwoPlaceQueue(noBack, 4, 5, 100);
    cases.push_back({"a chain without a back", noBack, {4}, true});
  }
  {
    WalkGraphBuilder lonely;
    lonely.node(1, 0, 0, "order queue front");
    addTwoPlaceQueue(lonely, 2, 3, 100);
    cases.push_back({"a front without places", lonely, {2}, true});
  }
  {
    // Places 2, 3 and 4 in a ring behind front 1.
    WalkGraphBuilder ring;
    ring.node(1, 0, 0, "order queue front")
        .node(2, 0, 30, "order queue place")
        .node(3, 30, 60, "order queue place")
        .node(4, -30, 60, "order queue place")
        .edge(1, 2)
        .edge(2, 3)
        .edge(3, 4)
        .edge(4, 2);
    cases.push_back({"a ring of places", ring, {}, true});
  }
  {
    // Numbers run 1 to the node count; a front numbered beyond it is not
    // looked at.
    WalkGraphBuilder beyond;
    addTwoPlaceQueue(beyond, 1, 2, 0);
    addTwoPlaceQueue(beyond, 9, 3, 100);
    cases.push_back({"a front numbered beyond the count", beyond, {1}, false});
  }
  RestaurantState::instance()->foodBags = new FoodBags;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    build(c.builder);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(frontNumbers(queues()), c.fronts);
    EXPECT_EQ(RestaurantState::instance()->foodBags->count,
              static_cast<int32_t>(c.fronts.size()));
    EXPECT_EQ(!log.empty(), c.logged) << log;
  }
  // No queue at all: nobody is sent anywhere and nothing divides by the
  // count.
  build(WalkGraphBuilder());
  EXPECT_EQ(queues().queueCount, 0);
  EXPECT_EQ(queues().chooseQueue(), nullptr);
  EXPECT_FALSE(queues().hasFreePlace());
  frame();
}

// The least occupied queue wins, the lower index on a tie, full or not;
// with nobody queued the runtime library's generator picks one.
TEST_F(OrderQueuesTest, ChoosingAQueueForANewcomer) {
  WalkGraphBuilder builder;
  addTwoPlaceQueue(builder, 1, 2, 0);
  addTwoPlaceQueue(builder, 3, 4, 100);
  addTwoPlaceQueue(builder, 5, 6, 200);
  build(builder);

  std::vector<bool> picked(3, false);
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::srand(seed);
    const int32_t expected = std::rand() % 3;
    std::srand(seed);
    OrderQueues::OrderQueue *chosen = queues().chooseQueue();
    ASSERT_EQ(chosen, &queues().queues[static_cast<size_t>(expected)]);
    picked[static_cast<size_t>(expected)] = true;
  }
  EXPECT_EQ(picked, (std::vector<bool>{true, true, true}));

  struct Case {
    const char *what;
    std::vector<std::vector<size_t>> occupied;
    size_t chosen;
  };
  const std::vector<Case> cases = {
      {"one in queue 0", {{1}, {}, {}}, 1},
      {"a tie goes to the lower index", {{0}, {1}, {}}, 2},
      {"the fewest", {{0, 1}, {1}, {0}}, 1},
      {"a full queue may be chosen", {{0, 1}, {0, 1}, {0, 1}}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    build(builder);
    for (size_t q = 0; q < c.occupied.size(); ++q) {
      for (size_t place : c.occupied[q]) {
        queued(q, place);
      }
    }
    EXPECT_EQ(queues().chooseQueue(), &queues().queues[c.chosen]);
  }
  EXPECT_FALSE(queues().hasFreePlace());
  queues().removeCustomer(queues().queues[2][0].customer);
  EXPECT_TRUE(queues().hasFreePlace());

  // With two queues and one customer in queue 0, the next goes to queue 1.
  WalkGraphBuilder two;
  addTwoPlaceQueue(two, 1, 2, 0);
  addTwoPlaceQueue(two, 3, 4, 100);
  build(two);
  queued(0, 1);
  EXPECT_EQ(queues().chooseQueue(), &queues().queues[1]);
}

// A customer on a back node asks to join through the hub and takes the back
// place when it is free; other senders and other spots change nothing.
TEST_F(OrderQueuesTest, JoiningAtTheBackPlace) {
  // Queues 0 and 1 share back node 3; queue 2 ends at 6, beside node 7.
  WalkGraphBuilder builder;
  builder.node(1, 0, 0, "order queue front")
      .node(2, 100, 0, "order queue front")
      .node(3, 50, 40, "order queue back")
      .node(4, 200, 0, "order queue front")
      .node(5, 200, 30, "order queue place")
      .node(6, 200, 60, "order queue back")
      .node(7, 250, 60)
      .edge(1, 3)
      .edge(2, 3)
      .edge(4, 5)
      .edge(5, 6)
      .edge(6, 7);
  build(builder);
  GameController &hub = *GameController::instance();

  // Shared back node: the highest index takes the customer.
  QueueCustomer &shared = customerOn(3);
  shared.queueStepProgress = 0.5f;
  hub.post(&shared, MSG_JOIN_QUEUE);
  frame();
  EXPECT_EQ(queues().queues[1][1].customer, &shared);
  EXPECT_EQ(queues().queues[0][1].customer, nullptr);
  EXPECT_EQ(shared.state, CustomerState::Q_ORD_STND);
  EXPECT_FALSE(shared.walker.placed);
  EXPECT_EQ(shared.queueStepProgress, 0.0f);
  // Its queue's back taken, the next one on the node is not taken into
  // queue 0 instead.
  QueueCustomer &second = customerOn(3);
  hub.post(&second, MSG_JOIN_QUEUE);
  frame();
  EXPECT_FALSE(queues().contains(&second));
  EXPECT_EQ(second.state, CustomerState::ENTER);

  // A customer beside the queue, the hub itself, a listener that is not a
  // customer, and a customer gone before the hand-out.
  QueueCustomer &beside = customerOn(7);
  hub.post(&beside, MSG_JOIN_QUEUE);
  hub.post(nullptr, MSG_JOIN_QUEUE);
  ControllerListener stranger;
  hub.post(&stranger, MSG_JOIN_QUEUE);
  {
    RefPtr<QueueCustomer> leaving(new QueueCustomer);
    leaving->walker.graph = graph.get();
    leaving->walker.arrive(6);
    hub.post(leaving.get(), MSG_JOIN_QUEUE);
  }
  frame();
  EXPECT_FALSE(queues().contains(&beside));
  EXPECT_EQ(queues().queues[2][2].customer, nullptr);

  // Taken in at the back of queue 2, it moves up; asking again later does
  // not put it into a second place.
  QueueCustomer &mover = customerOn(6);
  hub.post(&mover, MSG_JOIN_QUEUE);
  frame();
  ASSERT_EQ(queues().placeIndex(&mover), 2);
  for (int32_t i = 0; i < ENOUGH_FRAMES && queues().placeIndex(&mover) != 0;
       ++i) {
    frame();
  }
  ASSERT_EQ(queues().placeIndex(&mover), 0);
  hub.post(&mover, MSG_JOIN_QUEUE);
  frame();
  EXPECT_EQ(queues().queues[2][2].customer, nullptr);
}

// A customer moving up walks on the straight line between the two places
// at 40 ms for every whole 10 pixels; whoever starts or ends a step holds
// back the customers behind it for that frame.
TEST_F(OrderQueuesTest, MovingUpFrameByFrame) {
  // Place 2 lies 100 pixels behind place 1 on a slant: 400 ms.
  WalkGraphBuilder builder;
  builder.node(1, 100, 100, "order queue front")
      .node(2, 100, 140, "order queue place")
      .node(3, 160, 220, "order queue place")
      .node(4, 160, 260, "order queue back")
      .edge(1, 2)
      .edge(2, 3)
      .edge(3, 4);
  build(builder);
  QueueCustomer &first = queued(0, 2);
  QueueCustomer &second = queued(0, 3);

  frame();
  EXPECT_EQ(first.state, CustomerState::Q_ORD_WLK);
  EXPECT_EQ(first.getX(), 160);
  EXPECT_EQ(first.getY(), 220);
  int32_t walked = 0;
  float covered = 0.0f;
  while (first.state == CustomerState::Q_ORD_WLK && walked < ENOUGH_FRAMES) {
    const int32_t x = first.getX();
    const int32_t y = first.getY();
    frame();
    walked += FRAME_MS;
    if (first.state != CustomerState::Q_ORD_WLK) {
      break;
    }
    // On the line from (160, 220) to (100, 140), as truncation allows.
    EXPECT_LE(std::abs((first.getX() - 160) * 80 - (first.getY() - 220) * 60),
              80 + 60);
    EXPECT_LE(first.getX(), x);
    EXPECT_LE(first.getY(), y);
    EXPECT_FLOAT_EQ(first.queueWalkDistance,
                    std::hypot(static_cast<float>(first.getX() - x),
                               static_cast<float>(first.getY() - y)));
    covered += first.queueWalkDistance;
    EXPECT_EQ(second.state, CustomerState::Q_ORD_STND);
  }
  EXPECT_NEAR(walked, 400, FRAME_MS);
  EXPECT_GT(covered, 90.0f);
  EXPECT_EQ(first.state, CustomerState::Q_ORD_STND);
  EXPECT_EQ(first.movedUpMark, 1);
  EXPECT_EQ(first.queueStepProgress, 0.0f);
  EXPECT_EQ(queues().placeIndex(&first), 1);
  EXPECT_EQ(queues().queues[0][2].customer, nullptr);
  // The arrival held the second back; the first's next start does too.
  EXPECT_EQ(second.state, CustomerState::Q_ORD_STND);
  frame();
  EXPECT_EQ(first.getX(), 100);
  EXPECT_EQ(first.getY(), 140);
  EXPECT_EQ(first.state, CustomerState::Q_ORD_WLK);
  EXPECT_EQ(second.state, CustomerState::Q_ORD_STND);
  frame();
  EXPECT_EQ(second.state, CustomerState::Q_ORD_WLK);
  for (int32_t i = 0; i < ENOUGH_FRAMES && queues().placeIndex(&first) != 0;
       ++i) {
    frame();
  }
  EXPECT_EQ(queues().placeIndex(&first), 0);
  frame();
  EXPECT_EQ(first.getX(), 100);
  EXPECT_EQ(first.getY(), 100);
  // At the front a move up has nowhere to lead: the customer stands on the
  // front node.
  first.state = CustomerState::Q_ORD_WLK;
  first.setY(130);
  queues().placeQueueOf(&first);
  EXPECT_EQ(first.getY(), 100);
  EXPECT_EQ(first.queueWalkDistance, 0.0f);
}

// How many advance passes after the starting one a step takes, by its
// distance and the frame's length: 40 ms per whole 10 pixels, and a step
// under 10 pixels in the very next pass, whatever the frame.
TEST_F(OrderQueuesTest, StepLengthsAndFrameTimes) {
  struct Case {
    int32_t distance;
    int32_t frameMs;
    // -1: never arrives.
    int32_t passes;
  };
  const Case cases[] = {
      {5, 0, 1},    {5, 16, 1},  {9, 100, 1}, {15, 16, 3},
      {40, 10, 16}, {40, 0, -1}, {15, 0, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.distance << " px, " << c.frameMs << " ms frames");
    WalkGraphBuilder builder;
    builder.node(1, 0, 0, "order queue front")
        .node(2, 0, c.distance, "order queue back")
        .edge(1, 2);
    build(builder);
    QueueCustomer &customer = queued(0, 1);
    frame(c.frameMs);
    ASSERT_EQ(customer.state, CustomerState::Q_ORD_WLK);
    int32_t passes = 0;
    while (customer.state == CustomerState::Q_ORD_WLK && passes < 100) {
      frame(c.frameMs);
      ++passes;
      ASSERT_TRUE(std::isfinite(customer.queueStepProgress));
    }
    EXPECT_EQ(customer.state == CustomerState::Q_ORD_WLK ? -1 : passes,
              c.passes);
    queues().removeCustomer(&customer);
  }
}

// Where a queued customer stands and which counter bag is its queue's.
TEST_F(OrderQueuesTest, FindingACustomersPlaceAndBag) {
  // Built in number order, the backs stand at x 300, 100, 300 and 0.
  WalkGraphBuilder builder;
  addTwoPlaceQueue(builder, 1, 2, 300);
  addTwoPlaceQueue(builder, 3, 4, 100);
  addTwoPlaceQueue(builder, 5, 6, 300);
  builder.node(7, 0, 0, "order queue front")
      .node(8, 0, 30, "order queue place")
      .node(9, 0, 60, "order queue back")
      .edge(7, 8)
      .edge(8, 9);
  build(builder);
  QueueCustomer &atFront = queued(0, 0, CustomerState::WT_PAY);
  QueueCustomer &behind = queued(1, 1);
  QueueCustomer &third = queued(2, 0);
  QueueCustomer &middle = queued(3, 1);
  QueueCustomer &stranger = customerOn(9);

  struct Case {
    const Customer *customer;
    bool contained;
    bool atFront;
    int32_t place;
    int32_t bag;
  };
  const Case cases[] = {
      {&atFront, true, true, 0, 2},      {&behind, true, false, 1, 1},
      {&third, true, true, 0, 3},        {&middle, true, false, 1, 0},
      {&stranger, false, false, -1, -1}, {nullptr, false, false, -1, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.place);
    EXPECT_EQ(queues().contains(c.customer), c.contained);
    EXPECT_EQ(queues().isAtFront(c.customer), c.atFront);
    EXPECT_EQ(queues().placeIndex(c.customer), c.place);
    EXPECT_EQ(queues().foodBagIndex(c.customer), c.bag);
  }

  // Moved off its place, the placement of its queue puts it back.
  middle.setX(500);
  middle.setY(500);
  queues().placeQueueOf(&stranger);
  EXPECT_EQ(middle.getX(), 500);
  queues().placeQueueOf(&middle);
  EXPECT_EQ(middle.getX(), 0);
  EXPECT_EQ(middle.getY(), 30);

  queues().removeCustomer(&behind);
  EXPECT_FALSE(queues().contains(&behind));
  EXPECT_EQ(queues().queues[1][1].customer, nullptr);
  EXPECT_EQ(queues().placeIndex(&atFront), 0);
}

// The customers waiting to pay at the fronts pay in index order, counted
// from 1 while still in their queue, and are booked as one payment; two
// or more payers bring the shared payment's hint once.
TEST_F(OrderQueuesTest, CollectingThePayments) {
  constexpr int32_t NOBODY = -1;
  constexpr int32_t ORDERING = -2;
  struct Case {
    const char *what;
    // The front of each of three queues: nobody, a customer still
    // ordering, or one waiting to pay that price.
    std::vector<int32_t> fronts;
    int32_t tip;
    std::vector<int32_t> shownHints;
    bool showHints;
    GameMode mode;
    int32_t money;
    bool hint;
  };
  const std::vector<Case> cases = {
      {"two payers",
       {40, ORDERING, 25},
       3,
       {},
       true,
       GameMode::Career,
       71,
       true},
      {"one payer",
       {NOBODY, 30, ORDERING},
       2,
       {},
       true,
       GameMode::Career,
       32,
       false},
      {"nobody to pay",
       {ORDERING, NOBODY, ORDERING},
       9,
       {},
       true,
       GameMode::Career,
       0,
       false},
      {"hint seen", {10, 10, 10}, 0, {101}, true, GameMode::Career, 30, false},
      {"hints off",
       {10, 10, NOBODY},
       0,
       {},
       false,
       GameMode::Career,
       20,
       false},
      {"the tutorial's first day",
       {10, 10, NOBODY},
       0,
       {},
       true,
       GameMode::Tutorial,
       20,
       false},
      {"tips alone are not booked",
       {0, NOBODY, NOBODY},
       5,
       {},
       true,
       GameMode::Career,
       0,
       false},
  };
  WalkGraphBuilder builder;
  addTwoPlaceQueue(builder, 1, 2, 0);
  addTwoPlaceQueue(builder, 3, 4, 100);
  addTwoPlaceQueue(builder, 5, 6, 200);
  LevelDescription::instance()->currentDay = 1;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    build(builder);
    gameScene->closeAllDialogs();
    RestaurantState::instance()->counters = DayCounters();
    GameFlow::instance()->mode = c.mode;
    player->showHints = c.showHints;
    player->shownHints = c.shownHints;
    std::vector<QueueCustomer *> fronts;
    for (size_t q = 0; q < c.fronts.size(); ++q) {
      if (c.fronts[q] == NOBODY) {
        continue;
      }
      QueueCustomer &customer =
          queued(q, 0,
                 c.fronts[q] == ORDERING ? CustomerState::Q_ORD_STND
                                         : CustomerState::WT_PAY);
      customer.price = std::max(c.fronts[q], 0);
      customer.tip = c.tip;
      fronts.push_back(&customer);
    }
    queues().collectPayments();

    int32_t payer = 0;
    int32_t tips = 0;
    for (QueueCustomer *customer : fronts) {
      if (customer->state == CustomerState::WLK_EXIT) {
        EXPECT_EQ(customer->payers, (std::vector<int32_t>{++payer}));
        EXPECT_EQ(customer->placeWhenPaying, 0);
        EXPECT_FALSE(queues().contains(customer));
        tips += c.tip;
      } else {
        EXPECT_TRUE(customer->payers.empty());
        EXPECT_TRUE(queues().isAtFront(customer));
      }
    }
    const DayCounters &counters = RestaurantState::instance()->counters;
    EXPECT_EQ(counters.moneyEarned, c.money);
    EXPECT_EQ(counters.tipsEarned, c.money > 0 ? tips : 0);
    EXPECT_EQ(queues().pendingAmount, 0);
    EXPECT_EQ(queues().pendingTips, 0);
    ASSERT_EQ(gameScene->getOpenDialogs().size(), c.hint ? 1u : 0u);
    if (c.hint) {
      EXPECT_EQ(gameScene->getOpenDialogs()[0]->name, "DIALOG_BLOCKING_HINT");
    }
  }
}

} // namespace
