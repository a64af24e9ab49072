/*
 * Drives customers through whole visits in a small simulated restaurant and checks their fields,
 * states, positions and messages along the way. The customers are built from the people
 * descriptions below and read shared singletons such as the properties, the level parameters, the
 * kitchen and the path graph, so a test fills in what it needs before it creates them. Tests that
 * walk install a graph first, because a new customer takes its start node from it. Time passes
 * only through frames, which update the node tree with the message hub last and then take out
 * removed nodes.
 */
#include "game/restaurant/Customer.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/graphics/SurfaceFactory.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/AlwaysReadyAppliance.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNode.h"
#include "game/restaurant/Product.h"
#include "game/restaurant/SpeechBubble.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "tests/restaurant/CustomerStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// The people descriptions the tests create their customers from.
constexpr const char *PEOPLE = R"(<d><Node id="people_descriptions">
  <Node id="WALKER" class="Customer" walk_speed="500"/>
  <Node id="WORDS" class="Customer" walk_speed="500"
        thinking_time_min="SHORT" thinking_time_max="LONG"
        eat_time_min="SHORT" eat_time_max="LONG" max_tip="BIG"
        appetite_min="SMALL" appetite_max="BIG"
        patience_multiplier="PATIENT"
        sit_left_anchor_x="-3" sit_right_anchor_y="7" ear_steam_both_y="-90"
        ear_steam_right_sit_right_x="12" isRude="true" reactsToHot="true">
    <Vector id="prefered_food">
      <Node name="DRINKS" orderchance="30"/>
      <Node name="NO_SUCH_APPLIANCE" orderchance="5"/>
      <Integer value="4"/>
    </Vector>
  </Node>
  <Node id="NUMBERS" class="Customer" thinking_time_min="1200"
        thinking_time_max="2400" eat_time_min="3000" eat_time_max="4000"
        max_tip="1" appetite_min="2" appetite_max="3"
        patience_multiplier="0.5"/>
  <Node id="LOWER_CASE" class="Customer" thinking_time_min="short"
        eat_time_max="normal" max_tip="normal" appetite_min="big"
        patience_multiplier="normal" prefered_food="DRINKS"/>
  <Node id="GHOST" class="Customer" walk_speed="500" isScary="true"
        isBum="true"/>
</Node>
<Node id="mood_descriptions" CUSTOMER_ACTS_LIKE_A_JERK_TIME="4321"/></d>)";

// The ids of the entry messages in the order they are heard.
class EntryLog : public ControllerListener {
public:
  // A handler is handed the listener, the sender and a string, but no message id. Each id
  // therefore gets a function of its own, which notes the id it was subscribed for.
  EntryLog() {
    subscribe(MSG_GHOST_ENTERS, onGhost);
    subscribe(MSG_BUM_ENTERS, onBum);
  }
  static bool onGhost(ControllerListener *listener, ControllerListener *,
                      std::string) {
    // The handlers are static, so the log has to be recovered from the listener argument. The cast
    // holds only while these functions are subscribed by an EntryLog.
    static_cast<EntryLog *>(listener)->ids.push_back(MSG_GHOST_ENTERS);
    return false;
  }
  static bool onBum(ControllerListener *listener, ControllerListener *,
                    std::string) {
    static_cast<EntryLog *>(listener)->ids.push_back(MSG_BUM_ENTERS);
    return false;
  }
  std::vector<int32_t> ids;
};

// The customers' stage with this file's people descriptions.
class CustomerTest : public CustomerStage {
protected:
  // The stage comes first, then the descriptions. A customer can be created only after both, since
  // create() looks its type up in the loaded document.
  void SetUp() override {
    CustomerStage::SetUp();
    loadPeople(PEOPLE);
  }
};

// Integer and float fields alike, compared as doubles.
struct FieldCase {
  // The constructor is a template so that integer, float and double fields can share one array.
  // The value is copied when the row is built, so a later change to the customer does not show in
  // it.
  template <typename Field>
  FieldCase(const char *field, Field value, double expected)
      : field(field), value(static_cast<double>(value)), expected(expected) {}
  const char *field;
  double value;
  double expected;
};

// A word such as SHORT or BIG is looked up among the level parameters, while a number stands for
// itself. The three types cover words, numbers, and words in the wrong letter case.
TEST_F(CustomerTest, ConstructionReadsWordsAndNumbersPerKey) {
  Properties &properties = *Properties::instance();
  properties.setInteger("DEFAULT_START_MOOD", 4);
  properties.setInteger("CUSTOMER_MOOD_EVENT_OFFSET_X", -20);
  properties.setInteger("CUSTOMER_MOOD_EVENT_OFFSET_Y", -110);
  LevelParameters &level = LevelDescription::instance()->parameters;
  // The key is put together from the quantity, the word and the end of the range:
  // thinking_time_min="SHORT" reads THINK_TIME_SHORT_MIN, and thinking_time_max="LONG" reads
  // THINK_TIME_LONG_MAX. The fractions here and in the tip show that values are cut, not rounded:
  // 1500.7 becomes 1500 and 7.9 becomes 7.
  level["THINK_TIME_SHORT_MIN"] = 1500.7;
  level["THINK_TIME_LONG_MAX"] = 9000.0;
  level["EAT_TIME_SHORT_MIN"] = 2000.0;
  level["EAT_TIME_LONG_MAX"] = 8000.0;
  level["TIP_BIG"] = 7.9;
  level["ORDER_ITEMS_SMALL_MIN"] = 1.0;
  level["ORDER_ITEMS_BIG_MAX"] = 4.0;
  level["PATIENCE_MULTIPLIER_PATIENT"] = 1.5;
  // The fraction tells whether the cut comes before or after the multiplier. Cut first, 10000 *
  // 1.5 gives the expected 15000; cut last, 10000.9 * 1.5 would give 15001.
  level["CUSTOMER_GET_ANGRY_WAITING_TIME"] = 10000.9;
  // Three products on the one appliance the kitchen has.
  RefPtr<Node> drinksEntry(new Node("DRINKS", "Node"));
  RefPtr<AlwaysReadyAppliance> drinks(
      new AlwaysReadyAppliance(drinksEntry.get()));
  for (const char *name : {"TEA", "LEMONADE", "COFFEE"}) {
    RefPtr<Product> product(new Product(&DUMMY_NODE));
    product->name = name;
    drinks->products.push_back(product);
  }
  // The appliance has to be in the kitchen before the customers are created, because their wish
  // lists are compared below without a frame having run.
  Kitchen::instance()->appliances.push_back(drinks);

  Customer &words = *create("WORDS");
  Customer &numbers = *create("NUMBERS");
  Customer &lower = *create("LOWER_CASE");

  // The rows copy the fields here, straight after creation, so they show what construction alone
  // has set. Only WORDS is rude, and it alone is expected to carry the 4321 ms jerk countdown;
  // NUMBERS has 0.
  const FieldCase cases[] = {
      {"words thinkTimeMin", words.thinkTimeMin, 1500},
      {"words thinkTimeMax", words.thinkTimeMax, 9000},
      {"words eatTimeMin", words.eatTimeMin, 2000},
      {"words eatTimeMax", words.eatTimeMax, 8000},
      {"words maxTip", words.maxTip, 7.0},
      {"words appetiteMin", words.appetiteMin, 1},
      {"words appetiteMax", words.appetiteMax, 4},
      {"words patienceMultiplier", words.patienceMultiplier, 1.5},
      {"words patienceCountdown", words.patienceCountdown, 15000},
      {"words sitLeftAnchorX", words.sitLeftAnchorX, -3},
      {"words sitRightAnchorY", words.sitRightAnchorY, 7},
      {"words earSteamBothY", words.earSteamBothY, -90},
      {"words earSteamRightSitRightX", words.earSteamRightSitRightX, 12},
      {"words jerkCountdown", words.jerkCountdown, 4321},
      {"words mood", words.mood, 4},
      {"words moodIconOffsetX", words.moodIconOffsetX, -20},
      {"words moodIconOffsetY", words.moodIconOffsetY, -110},
      {"numbers thinkTimeMin", numbers.thinkTimeMin, 1200},
      {"numbers thinkTimeMax", numbers.thinkTimeMax, 2400},
      {"numbers eatTimeMin", numbers.eatTimeMin, 3000},
      {"numbers eatTimeMax", numbers.eatTimeMax, 4000},
      // A tip has no numeric form.
      {"numbers maxTip", numbers.maxTip, 0},
      {"numbers appetiteMin", numbers.appetiteMin, 2},
      {"numbers appetiteMax", numbers.appetiteMax, 3},
      {"numbers patienceMultiplier", numbers.patienceMultiplier, 0.5},
      {"numbers patienceCountdown", numbers.patienceCountdown, 5000},
      {"numbers jerkCountdown", numbers.jerkCountdown, 0},
      // Words are matched with their letter case: these read as numbers.
      {"lower thinkTimeMin", lower.thinkTimeMin, 0},
      {"lower eatTimeMax", lower.eatTimeMax, 0},
      {"lower maxTip", lower.maxTip, 0},
      {"lower appetiteMin", lower.appetiteMin, 0},
      {"lower patienceMultiplier", lower.patienceMultiplier, 0},
  };
  for (const FieldCase &c : cases) {
    EXPECT_DOUBLE_EQ(c.value, c.expected) << c.field;
  }

  // The appliance's three products with the item's weight; the missing
  // appliance and the item that is no node add nothing, nor does a text.
  const std::vector<std::pair<std::string, int32_t>> wishes{
      {"TEA", 30}, {"LEMONADE", 30}, {"COFFEE", 30}};
  // The order counts too: the wishes follow the order of the appliance's products, each with the
  // weight 30 of the DRINKS item.
  EXPECT_EQ(words.wishList, wishes);
  EXPECT_TRUE(lower.wishList.empty());

  EXPECT_TRUE(words.isRude);
  EXPECT_TRUE(words.reactsToHot);
  EXPECT_FALSE(words.isScary);
  EXPECT_EQ(words.state, CustomerState::ENTER);
  EXPECT_EQ(words.lastFacing, Customer::STANDING_FACING);
  EXPECT_EQ(words.name, "WORDS");
  EXPECT_TRUE(words.followsDistance);
  EXPECT_FALSE(words.isVisible());
  // Bubble and mood icon wait in the layer in front of the floor.
  EXPECT_EQ(words.bubble->getParent(), GameFlow::instance()->layers[4].get());
  EXPECT_EQ(words.moodIcon->getParent(), GameFlow::instance()->layers[4].get());
  EXPECT_FALSE(words.moodIcon->isVisible());
  EXPECT_EQ(words.glow->getParent(), &words);
  EXPECT_EQ(words.glow->getAlpha(), 0);
  // One entry for each of the three customers created above, which the stage's held list keeps
  // alive.
  EXPECT_EQ(OrderList::instance()->allInOnceCustomers.size(), 3u);

  // The destructor forgets the customer and sends its bubble away.
  RefPtr<Customer> passing(static_cast<Customer *>(
      ClassRegistry::instance().create("Customer", &DUMMY_NODE)));
  // This customer is made without create(), so the held list has no reference to it and clearing
  // the pointer below destroys it. The bubble gets its own reference here so that it can still be
  // asked afterwards.
  RefPtr<SpeechBubble> bubble = passing->bubble;
  EXPECT_EQ(OrderList::instance()->allInOnceCustomers.size(), 4u);
  passing = nullptr;
  EXPECT_TRUE(bubble->isRemoveRequested());
  EXPECT_EQ(OrderList::instance()->allInOnceCustomers.size(), 3u);
}

// The description sets both isScary and isBum, so one customer sends both entry messages, and
// their order is part of the behaviour checked.
TEST_F(CustomerTest, AScaryBumAnnouncesTheGhostFirstAndStartsAsGhost) {
  // Both listeners have to exist before the customer does, since its entry messages come from its
  // creation. The log keeps the ids and the recorder the senders, and only together do they show
  // who sent what.
  EntryLog log;
  Recorder senders({MSG_GHOST_ENTERS, MSG_BUM_ENTERS});
  Customer &ghost = *create("GHOST");
  EXPECT_EQ(ghost.state, CustomerState::GHOST);
  EXPECT_FALSE(ghost.ghostVisitedCounter);
  EXPECT_FALSE(ghost.ghostVisitedTable);
  // Updating the hub by hand with 0 ms lets the messages through without a whole frame, in which
  // the ghost would also begin to act.
  GameController::instance()->update(0);
  EXPECT_EQ(log.ids, (std::vector<int32_t>{MSG_GHOST_ENTERS, MSG_BUM_ENTERS}));
  EXPECT_EQ(senders.heard, (std::vector<ControllerListener *>{&ghost, &ghost}));
}

// The glow changes by one alpha step for each millisecond and stays within 0 to 255. Raising it
// also holds off the fall for the next update, otherwise a hovered customer would flicker between
// falling and rising.
TEST_F(CustomerTest, TheHoverGlowRisesHoldsOneFrameAndFalls) {
  Customer &customer = *create("WALKER");
  // The long delay keeps the customer in its ENTER state, so only the glow changes during these
  // frames.
  customer.enterDelay = 1000000;
  // The manager raises the glow after the customers' layer has updated.
  auto hoveredFrame = [&](int32_t ms) {
    frame(ms);
    customer.raiseHoverGlow(ms);
  };
  hoveredFrame(100);
  EXPECT_EQ(customer.glowAlpha, 100);
  hoveredFrame(100);
  // The third 100 ms would bring the glow to 300, and it stops at 255.
  hoveredFrame(100);
  EXPECT_EQ(customer.glowAlpha, 255);
  EXPECT_EQ(customer.glow->getAlpha(), 255);
  hoveredFrame(16);
  EXPECT_EQ(customer.glowAlpha, 255);
  frame(16);
  EXPECT_EQ(customer.glowAlpha, 255) << "held in the first frame without";
  frame(16);
  // The first frame without hover used up the hold, so this one is the first to fall: 255 - 16 =
  // 239.
  EXPECT_EQ(customer.glowAlpha, 239);
  EXPECT_EQ(customer.glow->getAlpha(), 239);
  frame(200);
  // 239 - 200 leaves 39, and the second 200 ms would go below zero, so the glow stops at 0.
  frame(200);
  EXPECT_EQ(customer.glowAlpha, 0);
  EXPECT_EQ(customer.glow->getAlpha(), 0);
}

// Follows three customers in turn through one queue with two places: the first reaches the front,
// the second fills the back, and the third has to give up and leave.
TEST_F(CustomerTest, ACounterCustomersVisitFrameByFrame) {
  setLevelGraph(COUNTER_LEVEL);
  Customer &first = *createCounterCustomer("WALKER");
  // No frame has run yet, so the customer is put on the graph's customer start as it is created.
  EXPECT_EQ(first.walker.currentNode->number, 1);

  frame();
  EXPECT_TRUE(first.isVisible());
  EXPECT_EQ(first.state, CustomerState::LOOK_ORD_Q);
  EXPECT_EQ(first.enterDelay, -1);
  frame();
  EXPECT_EQ(first.state, CustomerState::WLK_ORD_Q);
  EXPECT_TRUE(first.walker.walking);
  // The walk aims at the back of the queue, not the front, by way of corridor node 2. The last
  // node of the route is its goal.
  EXPECT_EQ(first.walker.route.back()->number, 4);

  // Arrived, it asks to join and the hub's queues take it in that frame.
  runUntil([&] { return !first.walker.walking; });
  EXPECT_EQ(first.walker.currentNode->number, 4);
  EXPECT_EQ(first.state, CustomerState::Q_ORD_STND);
  // From here the queue moves the customer, not the walk graph, so its walker no longer places it.
  EXPECT_FALSE(first.walker.placed);
  EXPECT_TRUE(OrderQueues::instance()->contains(&first));

  // The front is free: it moves up, 40 ms for each whole 10 px, on the line.
  frame();
  EXPECT_EQ(first.state, CustomerState::Q_ORD_WLK);
  int32_t moving = 0;
  int32_t lastY = first.getY();
  // The frame limit keeps a customer that never arrives from hanging the test. Inside, y may only
  // fall from 60 towards 20 while x stays at 120, so an overshoot or a step back fails at once.
  while (first.state == CustomerState::Q_ORD_WLK && moving < ENOUGH_FRAMES) {
    frame();
    ++moving;
    EXPECT_EQ(first.getX(), 120);
    EXPECT_LE(first.getY(), lastY);
    EXPECT_GE(first.getY(), 20);
    lastY = first.getY();
  }
  // From y 60 to y 20 is 40 px, or four whole steps of 10 px at 40 ms each: 160 ms, which is 16
  // frames of 10 ms.
  EXPECT_EQ(moving, 160 / FRAME_MS);
  EXPECT_EQ(first.state, CustomerState::Q_ORD_STND);
  EXPECT_TRUE(OrderQueues::instance()->isAtFront(&first));

  // The second one takes the back place, the third finds it taken.
  Customer &second = *createCounterCustomer("WALKER");
  // Waiting for the second to stand in the queue matters: were the third created earlier, the two
  // could compete for the back place.
  runUntil([&] { return second.state == CustomerState::Q_ORD_STND; });
  Customer &third = *createCounterCustomer("WALKER");
  runUntil([&] {
    return third.state == CustomerState::WLK_ORD_Q && !third.walker.walking;
  });
  // Subscribed only now, so that the joins of the first two customers and the third one's first
  // request, made in its arrival frame, are not counted.
  Recorder joins({MSG_JOIN_QUEUE});
  // It asks every frame for 200 ms, then gives up.
  int32_t asking = 1;
  while (third.state == CustomerState::WLK_ORD_Q && asking < ENOUGH_FRAMES) {
    frame();
    ++asking;
  }
  // The count starts at 1 for the arrival frame, which runUntil has already run. The loop then
  // runs 21 frames, 20 of which bring a join message, so 1 + 21 = 22.
  EXPECT_EQ(asking, 200 / FRAME_MS + 2);
  EXPECT_EQ(joins.heard.size(), static_cast<size_t>(200 / FRAME_MS));
  EXPECT_EQ(third.state, CustomerState::WLK_EXIT);
  EXPECT_EQ(third.bubble->getMode(), SpeechBubble::HIDDEN);
  EXPECT_FALSE(OrderQueues::instance()->contains(&third));

  // Out through the corridor, then faded and removed.
  runUntil([&] { return third.state == CustomerState::FADE; });
  EXPECT_EQ(third.walker.currentNode->number, 5);
  // Removed in the frame after the 150 ms fade has ended.
  EXPECT_EQ(runUntil([&] { return !listed(&third); }), 150 / FRAME_MS + 1);
  // The reference is still good although the manager has dropped the customer, because the stage's
  // held list owns it until TearDown.
  EXPECT_EQ(third.getAlpha(), 0);
  EXPECT_TRUE(third.removed);
  EXPECT_EQ(third.getParent(), nullptr);
  EXPECT_EQ(third.moodIcon->getParent(), nullptr);
  EXPECT_EQ(second.state, CustomerState::Q_ORD_STND);
}

// Every stop of the ghost's tour, beside a table's spot.
constexpr const char *GHOST_LEVEL = R"(<l><Node id="LEVEL">
  <Vector id="pathnodes">
    <Node type="customer start" number="1" x="0" y="100"/>
    <Node type="order queue front" number="2" x="100" y="20"/>
    <Node type="order queue back" number="3" x="100" y="60"/>
    <Node type="table spot" number="4" x="200" y="185"/>
    <Node type="customer exit" number="5" x="0" y="200"/>
  </Vector>
  <Vector id="paths">
    <Node node1="1" node2="3"/><Node node1="3" node2="2"/>
    <Node node1="1" node2="4"/><Node node1="4" node2="5"/>
  </Vector>
</Node></l>)";

// The ghost alternates between GHOST, where it waits and chooses its next stop, and GHOST_WALK. It
// takes the counter first, then a table, then the exit, and marks the first two as visited so that
// it does not choose them again.
TEST_F(CustomerTest, TheGhostToursCounterTableAndExit) {
  setLevelGraph(GHOST_LEVEL);
  Properties::instance()->setInteger("GHOST_WALK_DECISION_TIME", 300);
  Recorder counter({MSG_GHOST_AT_COUNTER});
  Customer &ghost = *createCounterCustomer("GHOST");
  frame();
  EXPECT_EQ(ghost.state, CustomerState::GHOST_WALK);
  EXPECT_EQ(ghost.walker.route.back()->number, 2);

  runUntil([&] { return ghost.state == CustomerState::GHOST; });
  EXPECT_EQ(ghost.walker.currentNode->number, 2);
  EXPECT_TRUE(ghost.ghostVisitedCounter);
  EXPECT_EQ(counter.heard, (std::vector<ControllerListener *>{&ghost}));
  // The wait is the decision time plus a random part below one second, so a range is checked: 300
  // up to 1299 ms.
  EXPECT_GE(ghost.ghostWait, 300);
  EXPECT_LT(ghost.ghostWait, 1300);

  runUntil([&] { return ghost.state == CustomerState::GHOST_WALK; });
  // The way to the table leads back from node 2 through 3 and the start 1 to the spot 4.
  EXPECT_EQ(ghost.walker.route.back()->number, 4);
  runUntil([&] { return ghost.state == CustomerState::GHOST; });
  EXPECT_TRUE(ghost.ghostVisitedTable);
  runUntil([&] { return ghost.state == CustomerState::GHOST_WALK; });
  EXPECT_EQ(ghost.walker.route.back()->number, 5);
  runUntil([&] { return ghost.state == CustomerState::FADE; });
  EXPECT_FALSE(ghost.isVisible());
  runUntil([&] { return !listed(&ghost); });
  EXPECT_TRUE(ghost.removed);
  // Counted again at the end, to show that the counter is announced once and not on each later
  // stop.
  EXPECT_EQ(counter.heard.size(), 1u);
}

TEST_F(CustomerTest, TheGhostSkipsStopsTheGraphLacks) {
  struct Case {
    const char *what;
    const char *nodes;
    // Numbers of the path nodes the ghost sets out for, in order. Empty means that it fades
    // without having walked.
    std::vector<int32_t> stops;
  };
  const Case cases[] = {
      {"no counter",
       R"(<Node type="customer start" number="1" x="0" y="0"/>
          <Node type="table spot" number="2" x="50" y="0"/>
          <Node type="customer exit" number="3" x="90" y="0"/>)",
       {2, 3}},
      {"no table",
       R"(<Node type="customer start" number="1" x="0" y="0"/>
          <Node type="order queue front" number="2" x="50" y="0"/>
          <Node type="customer exit" number="3" x="90" y="0"/>)",
       {2, 3}},
      {"only an exit",
       R"(<Node type="customer start" number="1" x="0" y="0"/>
          <Node type="customer exit" number="3" x="90" y="0"/>)",
       {3}},
      // No exit, and an exit out of reach: the ghost fades where it ends.
      {"no exit",
       R"(<Node type="customer start" number="1" x="0" y="0"/>
          <Node type="table spot" number="2" x="50" y="0"/>)",
       {2}},
      {"exit out of reach",
       R"(<Node type="customer start" number="1" x="0" y="0"/>
          <Node type="customer exit" number="9" x="500" y="0"/>)",
       {}},
  };
  // A short decision time keeps the pauses small, as runUntil gives up after 2000 frames of 10 ms.
  Properties::instance()->setInteger("GHOST_WALK_DECISION_TIME", 50);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share the same three paths, and some of these name nodes that a case does not
    // have. Node 9 is in no path, which puts that exit out of reach.
    const std::string level =
        std::string(R"(<l><Node id="LEVEL"><Vector id="pathnodes">)") +
        c.nodes +
        R"(</Vector><Vector id="paths">
             <Node node1="1" node2="2"/><Node node1="2" node2="3"/>
             <Node node1="1" node2="3"/>
           </Vector></Node></l>)";
    setLevelGraph(level.c_str());
    Customer &ghost = *createCounterCustomer("GHOST");
    std::vector<int32_t> stops;
    // The condition doubles as a probe that runs after every frame. A walk lasts many frames, so a
    // goal is noted only when it differs from the last one, and the check for an empty route has
    // to come before back() is called.
    runUntil([&] {
      if (ghost.state == CustomerState::GHOST_WALK && ghost.walker.walking &&
          !ghost.walker.route.empty() &&
          (stops.empty() ||
           stops.back() != ghost.walker.route.back()->number)) {
        stops.push_back(ghost.walker.route.back()->number);
      }
      return !listed(&ghost);
    });
    EXPECT_EQ(stops, c.stops);
  }
}

// A counter without queues: one start, one exit.
constexpr const char *NO_QUEUE_LEVEL = R"(<l><Node id="LEVEL">
  <Vector id="pathnodes">
    <Node type="customer start" number="1" x="0" y="100"/>
    <Node type="table spot" number="2" x="60" y="100"/>
    <Node type="customer exit" number="3" x="0" y="160"/>
  </Vector>
  <Vector id="paths">
    <Node node1="1" node2="2"/><Node node1="2" node2="3"/>
  </Vector>
</Node></l>)";

// The queue search finds nothing to join, so the customer goes from looking straight to leaving.
// The second half checks that a group whose meal is over leaves in a staggered line.
TEST_F(CustomerTest, WithoutQueuesCustomersLeaveAtOnce) {
  setLevelGraph(NO_QUEUE_LEVEL);
  Customer &counter = *createCounterCustomer("WALKER");
  // The first frame brings the customer in and the second searches for a queue, so two frames are
  // enough to reach the exit walk.
  frame();
  frame();
  EXPECT_EQ(counter.state, CustomerState::WLK_EXIT);
  EXPECT_FALSE(counter.exitWaitPending);
  runUntil([&] { return !listed(&counter); });

  // A group head done eating leaves with its group, the order unpaid.
  RefPtr<CustomerGroup> group = createGroup(2);
  group->order = new CustomerOrder;
  group->order->products = {"TEA"};
  // A reference of its own keeps the order readable after the group has let go of it.
  RefPtr<CustomerOrder> order = group->order;
  for (const RefPtr<Customer> &member : group->members) {
    member->walker.placed = false;
    member->state = CustomerState::SIT_EAT;
    // Exactly one frame's worth of eating is left, so the meal ends in the next frame. The members
    // are taken off the graph above because seated customers are not placed by their walker.
    member->eatCountdown = FRAME_MS;
  }
  frame();
  EXPECT_EQ(group->members[0]->state, CustomerState::WLK_EXIT);
  EXPECT_EQ(group->members[1]->state, CustomerState::WLK_EXIT);
  // The second member has waited one frame of its 550 ms.
  EXPECT_EQ(group->members[1]->exitWait, 550 - FRAME_MS);
  EXPECT_EQ(group->order, nullptr);
  EXPECT_TRUE(order->products.empty());
}

// No way leads from where the customer stands to the exit: the exit walk
// cannot start, so the customer fades out where it stands rather than
// asking for the walk again every frame and holding the day open.
TEST_F(CustomerTest, ACustomerWithNoWayOutFadesWhereItStands) {
  setLevelGraph(R"(<l><Node id="LEVEL"><Vector id="pathnodes">
    <Node type="customer start" number="1" x="0" y="100"/>
    <Node type="table spot" number="2" x="60" y="100"/>
    <Node type="customer exit" number="3" x="0" y="300"/>
  </Vector><Vector id="paths"></Vector>
  </Node></l>)");
  Customer &counter = *createCounterCustomer("WALKER");
  // The order queue is missing here too, so the customer turns to the exit by itself, still at its
  // start node.
  runUntil([&] { return counter.state == CustomerState::WLK_EXIT; });
  runUntil([&] { return !listed(&counter); });
  EXPECT_EQ(counter.getX(), 0);
  EXPECT_EQ(counter.getY(), 100);
}

// Covers both ways of sending a group to its table, the first walk and the way back, and then a
// head without a table. In each case the other members have to leave along with the head.
TEST_F(CustomerTest, WalksThatEndOffTheTableSendTheGroupAway) {
  // The table's spot is unreachable: the walk ends where it began.
  setLevelGraph(R"(<l><Node id="LEVEL"><Vector id="pathnodes">
    <Node type="customer start" number="1" x="0" y="100"/>
    <Node type="table spot" number="2" x="300" y="300"/>
    <Node type="customer exit" number="3" x="0" y="160"/>
  </Vector><Vector id="paths"><Node node1="1" node2="3"/></Vector>
  </Node></l>)");
  RefPtr<Table> table(new Table("TWO_PERSON_TABLE", false));
  table->setX(300);
  table->setY(200);
  RefPtr<Chair> chair(new Chair(Chair::FACING_LEFT));
  chair->table = table.get();
  for (bool back : {false, true}) {
    SCOPED_TRACE(back ? "back to the table" : "to the table");
    RefPtr<CustomerGroup> group = createGroup(2);
    for (const RefPtr<Customer> &member : group->members) {
      member->chair = chair.get();
      // Puts the members on node 1, whose single path goes to the exit. The table spot 2 has no
      // path, so the walk to the table has nowhere to go, while the way out stays open.
      member->walker.arrive(1);
    }
    Customer &head = *group->members[0];
    if (back) {
      head.goBackToTable();
      EXPECT_EQ(head.state, CustomerState::WLK_BK2_TBL_Q_FULL);
    } else {
      head.goToTable();
      EXPECT_EQ(head.state, CustomerState::WLK_TBL);
    }
    runUntil([&] { return head.state == CustomerState::WLK_EXIT; });
    EXPECT_EQ(group->members[1]->state, CustomerState::WLK_EXIT);
    // All at once: the second member's wait ended in the same frame.
    EXPECT_FALSE(group->members[1]->exitWaitPending);
  }

  // A head that finds no table at all leaves as after a second search.
  RefPtr<CustomerGroup> group = createGroup(3);
  // The state is forced so that a single frame shows the decision. Each member waits 550 ms longer
  // than the one before it: 0, 550 and 1100 ms, less the one frame already passed, which leaves
  // 540 and 1090.
  group->members[0]->state = CustomerState::GH_LF_TBL;
  frame();
  EXPECT_EQ(group->members[0]->state, CustomerState::WLK_EXIT);
  EXPECT_EQ(group->members[1]->exitWait, 550 - FRAME_MS);
  EXPECT_EQ(group->members[2]->exitWait, 1100 - FRAME_MS);
}

TEST_F(CustomerTest, SittingDownAndStandingUpHoldNoFurtherReference) {
  RefPtr<Table> table(new Table("TWO_PERSON_TABLE", false));
  RefPtr<Chair> chair(new Chair(Chair::FACING_LEFT));
  chair->table = table.get();
  RefPtr<CustomerGroup> group = createGroup(1);
  Customer &member = *group->members[0];
  member.chair = chair.get();
  // The count is taken once the group, the floor layer and the held list have their references, so
  // that only the moves below can change it.
  const int32_t references = member.referenceCount();
  // Each move passes the node's one reference from the old parent to the
  // new one; a surplus one would keep every seated customer for ever.
  member.sitDown(false);
  EXPECT_EQ(member.getParent(), chair.get());
  EXPECT_EQ(member.referenceCount(), references);
  member.standUpFromTable();
  EXPECT_NE(member.getParent(), chair.get());
  EXPECT_EQ(member.referenceCount(), references);
}

// Two ways to have no way out: a graph without an exit node, and one whose exit no path touches
// although another path does leave the start.
TEST_F(CustomerTest, ACustomerWithoutAReachableExitFadesWhereItStands) {
  const char *levels[] = {
      R"(<l><Node id="LEVEL"><Vector id="pathnodes">
        <Node type="customer start" number="1" x="0" y="100"/>
      </Vector><Vector id="paths"/></Node></l>)",
      R"(<l><Node id="LEVEL"><Vector id="pathnodes">
        <Node type="customer start" number="1" x="0" y="100"/>
        <Node number="2" x="50" y="100"/>
        <Node type="customer exit" number="3" x="400" y="100"/>
      </Vector><Vector id="paths"><Node node1="1" node2="2"/></Vector>
      </Node></l>)"};
  for (const char *level : levels) {
    setLevelGraph(level);
    Customer &customer = *createCounterCustomer("WALKER");
    frame();
    // The state is set by hand after the entry frame, which skips the queue search and tests the
    // exit walk alone.
    customer.state = CustomerState::WLK_EXIT;
    runUntil([&] { return customer.state == CustomerState::FADE; });
    EXPECT_EQ(customer.walker.currentNode->number, 1);
    runUntil([&] { return !listed(&customer); });
  }
}

// Removal and destruction are separate: a removed customer can live on through other references.
// Such a customer must not react to messages or run its state any more.
TEST_F(CustomerTest, ARemovedCustomerHeedsNoMessages) {
  RefPtr<Table> table(new Table("TWO_PERSON_TABLE", false));
  RefPtr<Chair> chairs[] = {new Chair(Chair::FACING_LEFT),
                            new Chair(Chair::FACING_RIGHT)};
  RefPtr<CustomerGroup> group = createGroup(2);
  for (size_t i = 0; i < 2; ++i) {
    chairs[i]->table = table.get();
    group->members[i]->chair = chairs[i].get();
    group->members[i]->walker.placed = false;
    group->members[i]->state = CustomerState::SIT_EAT;
    // Far more than the one frame that runs below, so a meal can end only through the message and
    // not because its time is up.
    group->members[i]->eatCountdown = 100000;
  }
  // Keeps the customer alive past its removal, so that its state can be compared at the end.
  RefPtr<Customer> gone = group->members[1];
  CustomerManager::instance()->removeCustomer(gone.get());
  // Nobody but a seated customer can finish a meal.
  Customer &counter = *createCounterCustomer("WALKER");
  // Held in ENTER by its delay, so a change of its state could come only from the message.
  counter.enterDelay = 1000000;
  EXPECT_TRUE(gone->removed);
  postMessage(MSG_FINISH_EATING, nullptr);
  frame();
  // The one still seated finishes; the one removed in its last frame
  // neither finishes nor runs its state any more.
  EXPECT_EQ(chairs[0]->plateState, Chair::EMPTY_PLATE);
  EXPECT_EQ(chairs[1]->plateState, Chair::NO_PLATE);
  EXPECT_EQ(gone->state, CustomerState::SIT_EAT);
  EXPECT_EQ(counter.state, CustomerState::ENTER);
}

} // namespace

namespace {

// Shows what a customer off the walk graph has walked this frame.
class SeatedCustomer : public Customer {
public:
  // The dummy node gives no description, and the using declaration below makes the inherited
  // method callable from the test.
  SeatedCustomer() : Customer(&DUMMY_NODE) {}
  using Customer::unplacedDistance;
};

// A customer off the graph has no walker progress to report, so the distance that drives its
// animation comes from its state instead.
TEST_F(CustomerTest, OffTheGraphTheQueueOrTheMealDrivesTheFrames) {
  struct Case {
    CustomerState state;
    float expected;
  };
  const Case cases[] = {{CustomerState::Q_ORD_WLK, 7.5f},
                        {CustomerState::SIT_EAT, 1.0f},
                        {CustomerState::Q_ORD_STND, 0.0f},
                        {CustomerState::WFG_TBL, 0.0f}};
  RefPtr<SeatedCustomer> customer(new SeatedCustomer);
  // Set once and left in place for all the cases. The zeros for the standing states and the fixed
  // 1.0 for eating thus show that it counts only during the queue walk.
  customer->queueWalkDistance = 7.5f;
  for (const Case &c : cases) {
    customer->state = c.state;
    EXPECT_EQ(customer->unplacedDistance(), c.expected)
        << static_cast<int32_t>(c.state);
  }
}

// The panel's colour tells the three kinds apart, and its place is kept within the screen. One
// pixel of the panel is probed for each case.
TEST_F(CustomerTest, TheDebugOverlayMarksEachKindOfCustomer) {
  struct Case {
    const char *what;
    // In the first three cases the probe lies 38 px left of and 85 px above the customer. From
    // (10, 50) that would be (-28, -35), off the screen, so the last case probes (20, 30), where
    // the panel has been pushed inside.
    int32_t x;
    int32_t y;
    bool head;
    bool member;
    // A point inside the panel, clear of its line and text.
    int32_t probeX;
    int32_t probeY;
    uint32_t fill;
  };
  const Case cases[] = {
      {"counter customer", 400, 300, false, false, 362, 215, 0x2277FF},
      {"group head", 400, 300, true, false, 362, 215, 0xFF9944},
      {"other member", 400, 300, false, true, 362, 215, 0xAAAAAA},
      {"kept on the screen", 10, 50, false, false, 20, 30, 0x2277FF},
  };
  CustomerManager::instance()->debugOverlay = true;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<MemorySurface32> screen = makeMemorySurface32(800, 600);
    RefPtr<Canvas> canvas = screen->createCanvas();
    RefPtr<CustomerGroup> group = createGroup(2);
    Customer &customer = *group->members[c.member ? 1 : 0];
    // The customer comes from a group in every case. Clearing the flag is what makes it count as a
    // counter customer, while head and other member differ by their position in the group.
    customer.inGroup = c.head || c.member;
    // Customers start out invisible, so this one has to be shown before it is drawn by hand.
    customer.setVisible(true);
    customer.setX(c.x);
    customer.setY(c.y);
    const int32_t alphaBefore = canvas->getAlpha();
    customer.draw(canvas.get());
    const uint32_t pixel =
        screen->pixelWords()[c.probeY * screen->getWidth() + c.probeX];
    // Drawn at alpha 192 over black.
    for (int32_t shift : {16, 8, 0}) {
      // Each channel is blended over black: for 0x2277FF, red 34 * 192 / 255 gives 25, green 119
      // gives 89 and blue 255 gives 192. The tolerance of 2 allows for a different rounding in the
      // blend.
      const uint32_t expected = ((c.fill >> shift) & 0xFF) * 192 / 255;
      EXPECT_NEAR(static_cast<double>((pixel >> shift) & 0xFF),
                  static_cast<double>(expected), 2.0)
          << shift;
    }
    // The overlay changes the canvas alpha for its panel and has to put it back, or whatever is
    // drawn next would come out translucent.
    EXPECT_EQ(canvas->getAlpha(), alphaBefore);
  }
}

} // namespace
