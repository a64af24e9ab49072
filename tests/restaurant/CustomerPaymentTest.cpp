/*
 * Tests how customers order, get served, pay, tip, take treats and leave, using the singletons of
 * a running day. The fixture builds on CustomerStage: SetUp loads fixed descriptions and a small
 * walking graph, and helpers put a customer straight into the state a test needs. A test then
 * calls collectPayments, serveFromTrays or giveTreat, or runs frames, and reads the day's
 * counters, the effects layer and the register's children. The cases of a loop share these
 * objects, so the loops reset or empty them and free the queue places before the next case.
 */
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/GameNode.h"
#include "game/day/DayGoals.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/day/SkillTree.h"
#include "game/day/SpriteLabel.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/FoodBags.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/Register.h"
#include "game/restaurant/SpeechBubble.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "tests/restaurant/CustomerStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// THINKER has equal minimum and maximum times, so a random draw between them gives one value and
// frame counts can be exact. The pay and order limits of 0 and 100000 keep ordinary waits from
// raising quick or slow events.
constexpr const char *PEOPLE = R"(<d><Node id="people_descriptions">
  <Node id="THINKER" class="Customer" thinking_time_min="4000"
        thinking_time_max="4000" eat_time_min="3000" eat_time_max="3000"
        patience_multiplier="1"/>
  <Node id="BUM" class="Customer" isBum="true" patience_multiplier="1"/>
</Node>
<Node id="mood_descriptions" QUICK_ORDER_TIME="0" SLOW_ORDER_TIME="100000"
      QUICK_PAY_TIME="0" SLOW_PAY_TIME="100000"/></d>)";

// Three queues of two places each: fronts 3, 5, 7 and backs 4, 6, 8; table
// spot 9.
constexpr const char *THREE_QUEUES = R"(<l><Node id="LEVEL">
  <Vector id="pathnodes">
    <Node type="customer start" number="1" x="0" y="300"/>
    <Node type="customer exit" number="2" x="0" y="400"/>
    <Node type="order queue front" number="3" x="100" y="100"/>
    <Node type="order queue back" number="4" x="100" y="140"/>
    <Node type="order queue front" number="5" x="200" y="100"/>
    <Node type="order queue back" number="6" x="200" y="140"/>
    <Node type="order queue front" number="7" x="300" y="100"/>
    <Node type="order queue back" number="8" x="300" y="140"/>
    <Node type="table spot" number="9" x="500" y="385"/>
  </Vector>
  <Vector id="paths">
    <Node node1="1" node2="2"/><Node node1="1" node2="4"/>
    <Node node1="4" node2="3"/><Node node1="1" node2="6"/>
    <Node node1="6" node2="5"/><Node node1="1" node2="8"/>
    <Node node1="8" node2="7"/><Node node1="1" node2="9"/>
  </Vector>
</Node></l>)";

constexpr size_t EFFECTS_LAYER = 5;

// Keeps the mood events it is given; the moods themselves stay.
class EventLog : public Customer {
public:
  explicit EventLog(Node &entry) : Customer(&entry) {}
  // Doesn't call the base method, so a recorded event leaves the mood as the test set it. A test
  // that needs the mood to move has to use a plain Customer.
  void changeMood(const std::string &event) override {
    events.push_back(event);
  }
  std::vector<std::string> events;
};

// A restaurant with three counter queues, a register, counter bags and
// the floater's label description.
class CustomerPaymentTest : public CustomerStage {
protected:
  void SetUp() override {
    CustomerStage::SetUp();
    ASSERT_NO_FATAL_FAILURE(loadPeople(PEOPLE));
    // Nobody runs out of patience in these tests.
    LevelDescription::instance()
        ->parameters["CUSTOMER_GET_ANGRY_WAITING_TIME"] = 1000000.0;
    ASSERT_NO_FATAL_FAILURE(setLevelGraph(THREE_QUEUES));
    ASSERT_EQ(OrderQueues::instance()->queueCount, 3);
    for (size_t q = 0; q < 3; ++q) {
      ASSERT_EQ(OrderQueues::instance()->queues[q].size(), 2u) << q;
    }
    DialogDescriptions::create("no such file.xml");
    ASSERT_TRUE(DialogDescriptions::instance()->document.loadText(
        R"(<d><SpriteLabel id="LABEL_FLOATER"/></d>)"));
    // The fixture keeps its own reference besides the kitchen's list, because registerChildren
    // counts the register's children during the tests.
    cashRegister = new Register;
    Kitchen::instance()->others.push_back(cashRegister);
    RestaurantState &restaurant = *RestaurantState::instance();
    restaurant.foodBags = new FoodBags;
    restaurant.foodBags->layout(3);
  }

  void TearDown() override {
    DialogDescriptions::releaseInstance();
    CustomerStage::TearDown();
  }

  // Makes a recording customer from the description of the given type. The local reference ends
  // with the function, so the returned customer lives on through its other owners, such as the
  // manager's list.
  EventLog &customer(const std::string &type = "THINKER") {
    RefPtr<EventLog> made(
        new EventLog(people->findNode("people_descriptions").findNode(type)));
    made->typeName = type;
    GameNode::appendChild(GameFlow::instance()->layers[FLOOR_LAYER].get(),
                          made.get());
    made->attachGlowSprite();
    made->enterDelay = -1;
    CustomerManager::instance()->customers.push_back(made);
    held.push_back(made);
    return *made;
  }

  // Stands the customer at the front of queue q.
  void queueAtFront(Customer &c, size_t q) {
    // Index 0 is the front. The place is claimed directly, without a walk, and whoever was entered
    // there is overwritten, so a test that reuses a queue must first free it by payment or
    // removeCustomer.
    OrderQueues::QueuePlace &place = OrderQueues::instance()->queues[q][0];
    place.customer = &c;
    c.startQueueing();
    c.setX(place.node->x);
    c.setY(place.node->y);
  }

  void setSkill(const char *name, int32_t level) {
    LevelDescription::instance()->skillTree->skills[name].current = level;
  }

  // The texts and places of the money floaters, taken out of their layer.
  struct Shown {
    std::u16string text;
    int32_t x;
    int32_t y;
    bool operator==(const Shown &other) const {
      return text == other.text && x == other.x && y == other.y;
    }
  };
  std::vector<Shown> takeFloaters() {
    std::vector<Shown> shown;
    GameNode *layer = GameFlow::instance()->layers[EFFECTS_LAYER].get();
    for (GameNode *child = layer->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      if (auto *label = asKindOf<SpriteLabel>(child)) {
        shown.push_back({label->getText(), label->getX(), label->getY()});
      }
    }
    // Emptying the layer here makes the next call return just what was added since, which keeps
    // the cases of a loop apart.
    clearEffects();
    return shown;
  }

  // Everything in the effects layer goes in the next removal walk.
  void clearEffects() {
    GameNode *layer = GameFlow::instance()->layers[EFFECTS_LAYER].get();
    for (GameNode *child = layer->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      // Children are marked first and removed after the walk, so the sibling chain stays whole
      // while it is followed.
      child->setRemoveRequested(true);
    }
    remover.update(0);
  }

  // The glow and the coins spun so far.
  int32_t registerChildren() const {
    // The count includes children that aren't coins, so the payment test compares it before and
    // after a collection.
    int32_t count = 0;
    for (GameNode *child = cashRegister->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      ++count;
    }
    return count;
  }

  DayCounters &day() { return RestaurantState::instance()->counters; }

  RefPtr<Register> cashRegister;
};

TEST_F(CustomerPaymentTest, ThinkTimesAtTheCounterAndAtATable) {
  struct Case {
    const char *what;
    bool atTable;
    // Frames from the customer's first step until it has ordered.
    int32_t framesToOrder;
  };
  // The counter halves the think time; at a table the head draws it in
  // the first frame and every member takes it in the next.
  const Case cases[] = {{"counter", false, 1 + 2000 / FRAME_MS},
                        {"table", true, 2 + 4000 / FRAME_MS}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EventLog &thinker = customer();
    if (c.atTable) {
      RefPtr<CustomerGroup> group(new CustomerGroup);
      CustomerManager::instance()->groups.push_back(group);
      group->members.push_back(&thinker);
      group->order = new CustomerOrder;
      thinker.group = group.get();
      thinker.inGroup = true;
      // In these tests placed goes with standing on the path graph: a seated customer has it
      // false, and standing up from the table sets it.
      thinker.walker.placed = false;
      thinker.state = CustomerState::SIT_ORD;
    } else {
      queueAtFront(thinker, 0);
    }
    const int32_t frames = runUntil([&] { return thinker.ordered; });
    EXPECT_EQ(frames, c.framesToOrder);
    EXPECT_FALSE(thinker.thinking);
    if (!c.atTable) {
      EXPECT_EQ(thinker.bubble->getMode(), SpeechBubble::ORDER);
      OrderQueues::instance()->removeCustomer(&thinker);
    }
    thinker.state = CustomerState::FADE;
  }
}

// One register collection after another: the money, tips, customers
// served, floaters and coins it leaves.
TEST_F(CustomerPaymentTest, PaymentsBookPricesTipsAndFloaters) {
  // One customer at a counter. Payer i of a case stands in queue i, so a case can have three at
  // most.
  struct Payer {
    int32_t mood;
    // Compared with the TIP parameters to find the tip class: normally 5 matches SMALL, 6 NORMAL
    // and 7 BIG. A 9 matches none, so no tip is paid.
    float maxTip;
    int32_t amount;
  };
  struct Case {
    const char *what;
    std::vector<Payer> payers;
    double tipSmall;
    double tipNormal;
    // Level of the PRICES skill. Its extra is added after the multiplier for several payers: two
    // payers of 12 at level 1 pay 12 + 3 and 24 + 3, 42 together.
    int32_t priceLevel;
    // Prices and tips together. Payers collected in one go are multiplied by their turn: three of
    // 10 bring 10 + 20 + 30 = 60. A mood 5 payer of 10 with a tip of 10 brings 20.
    int32_t money;
    int32_t tips;
    int32_t served;
    // In the order they were added, the price before the tip. A tip of zero can still show as +0,
    // as at mood 4 with the small class, while mood 3 with that class shows none.
    std::vector<std::u16string> floaters;
    // New children of the register. Coins don't need a paid tip: mood 5 spins 3 even where no tip
    // class matches, and mood 4 spins 2 for a tip of 0.
    int32_t coins;
  };
  // Tip classes SMALL 5, NORMAL 6, BIG 7 unless a case moves them.
  const std::vector<Case> cases = {
      {"three payers of 10",
       {{2, 5, 10}, {2, 5, 10}, {2, 5, 10}},
       5,
       6,
       0,
       60,
       0,
       3,
       {u"10", u"10x2", u"10x3"},
       0},
      {"mood 3, small tip", {{3, 5, 10}}, 5, 6, 0, 10, 0, 1, {u"10"}, 0},
      {"mood 3, normal tip",
       {{3, 6, 10}},
       5,
       6,
       0,
       10,
       0,
       1,
       {u"10", u"+0"},
       1},
      {"mood 4, small tip", {{4, 5, 10}}, 5, 6, 0, 10, 0, 1, {u"10", u"+0"}, 2},
      {"mood 5, big tip", {{5, 7, 10}}, 5, 6, 0, 20, 10, 1, {u"10", u"+10"}, 3},
      {"no tip class", {{5, 9, 10}}, 5, 6, 0, 10, 0, 1, {u"10"}, 3},
      // Equal SMALL and NORMAL: the NORMAL column pays.
      {"equal tip classes", {{5, 6, 10}}, 6, 6, 0, 16, 6, 1, {u"10", u"+6"}, 3},
      {"price level 1",
       {{2, 5, 12}, {2, 5, 12}},
       5,
       6,
       1,
       12 + 3 + 24 + 3,
       0,
       2,
       {u"12+3", u"12x2+3"},
       0},
      {"price level 2", {{2, 5, 12}}, 5, 6, 2, 17, 0, 1, {u"12+5"}, 0},
      // Negative tip parameters never take money away.
      {"negative tip", {{5, -4, 10}}, -4, 6, 0, 10, 0, 1, {u"10"}, 3},
  };
  Properties::instance()->setInteger("PRICE_LEVEL_EXTRA_1", 3);
  Properties::instance()->setInteger("PRICE_LEVEL_EXTRA_2", 5);
  LevelParameters &level = LevelDescription::instance()->parameters;
  level["TIP_BIG"] = 7.0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    level["TIP_SMALL"] = c.tipSmall;
    level["TIP_NORMAL"] = c.tipNormal;
    setSkill("PRICES", c.priceLevel);
    day() = DayCounters{};
    std::vector<EventLog *> payers;
    for (size_t i = 0; i < c.payers.size(); ++i) {
      EventLog &payer = customer();
      queueAtFront(payer, i);
      payer.state = CustomerState::WT_PAY;
      payer.mood = c.payers[i].mood;
      payer.maxTip = c.payers[i].maxTip;
      payer.amountToPay = c.payers[i].amount;
      payers.push_back(&payer);
    }
    // Coins of earlier cases may still hang on the register, so the difference is what counts.
    const int32_t childrenBefore = registerChildren();
    // A single call collects from all three queues, which is what gives the second and third payer
    // their multiplier.
    OrderQueues::instance()->collectPayments();
    EXPECT_EQ(day().moneyEarned, c.money);
    EXPECT_EQ(day().tipsEarned, c.tips);
    EXPECT_EQ(day().customersServed, c.served);
    std::vector<std::u16string> texts;
    for (const Shown &shown : takeFloaters()) {
      texts.push_back(shown.text);
    }
    EXPECT_EQ(texts, c.floaters);
    EXPECT_EQ(registerChildren() - childrenBefore, c.coins);
    for (EventLog *payer : payers) {
      EXPECT_EQ(payer->state, CustomerState::WLK_EXIT);
      EXPECT_TRUE(payer->walker.placed);
      EXPECT_FALSE(OrderQueues::instance()->contains(payer));
      EXPECT_EQ(payer->bubble->getMode(), SpeechBubble::HIDDEN);
      payer->state = CustomerState::FADE;
    }
  }
}

// The payer stands at the front of queue 1, at 200, 100. Its amount of 4 earns the same tip of 10
// as an amount of 10 does in the test above, so the tip doesn't follow the price.
TEST_F(CustomerPaymentTest, FloatersStandOverThePayerAndTheTipBelow) {
  LevelDescription::instance()->parameters["TIP_BIG"] = 7.0;
  EventLog &payer = customer();
  queueAtFront(payer, 1);
  payer.state = CustomerState::WT_PAY;
  payer.mood = 5;
  payer.maxTip = 7;
  payer.amountToPay = 4;
  OrderQueues::instance()->collectPayments();
  // The price floater stands the payer's height above the place's y of 100, and the tip 27 lower
  // at the same x.
  const int32_t top = 100 - payer.getHeight();
  EXPECT_EQ(takeFloaters(),
            (std::vector<Shown>{{u"4", 200, top}, {u"+10", 200, top + 27}}));
}

// The limits themselves count as neither quick nor slow: with 500 and 2000, waits of 499 and 2001
// raise an event while 500 and 2000 raise none.
TEST_F(CustomerPaymentTest, PayWaitsRaiseTheQuickAndSlowEvents) {
  struct Case {
    int32_t payWait;
    std::vector<std::string> events;
  };
  RefPtr<Node> timing(new Node("mood_descriptions", "Node"));
  for (const char *key : {"QUICK_PAY_TIME", "QUICK_ORDER_TIME"}) {
    timing->add(Value::makeString(key, "500", false));
  }
  for (const char *key : {"SLOW_PAY_TIME", "SLOW_ORDER_TIME"}) {
    timing->add(Value::makeString(key, "2000", false));
  }
  Properties::instance()->setNode("mood_descriptions", timing.get());
  const Case cases[] = {{499, {"EVENT_QUICK_PAY"}},
                        {500, {}},
                        {2000, {}},
                        {2001, {"EVENT_SLOW_PAY"}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.payWait);
    EventLog &payer = customer();
    queueAtFront(payer, 0);
    payer.state = CustomerState::WT_PAY;
    payer.payWait = c.payWait;
    OrderQueues::instance()->collectPayments();
    EXPECT_EQ(payer.events, c.events);
    payer.state = CustomerState::FADE;
  }
  // The same limits for the wait for the order at the counter.
  const Case orderCases[] = {{499, {"EVENT_QUICK_ORDER_DELIVERY"}},
                             {2001, {"EVENT_SLOW_ORDER_DELIVERY"}}};
  for (const Case &c : orderCases) {
    SCOPED_TRACE(c.payWait);
    EventLog &waiting = customer();
    queueAtFront(waiting, 0);
    // An order without products has nothing left to serve, so the next frame finds it complete and
    // moves the customer to WT_PAY.
    waiting.order = new CustomerOrder;
    waiting.ordered = true;
    // One frame short, because the frame below adds its own time before the wait is judged: the
    // wait compared is then exactly 499 or 2001.
    waiting.orderWait = c.payWait - FRAME_MS;
    frame();
    EXPECT_EQ(waiting.events, c.events);
    EXPECT_EQ(waiting.state, CustomerState::WT_PAY);
    OrderQueues::instance()->removeCustomer(&waiting);
    waiting.state = CustomerState::FADE;
  }
}

// A payer whose slow payment takes its last mood away still pays and leaves
// served, not angry as well.
TEST_F(CustomerPaymentTest, ASlowPaymentToMoodZeroIsNoAngryLeave) {
  // The event table gives EVENT_SLOW_PAY a change of -1, just enough to take a mood of 1 to 0.
  RefPtr<Document> events(new Document(""));
  ASSERT_TRUE(events->loadText(R"(<d><Vector id="mood_events">
      <Node name="EVENT_SLOW_PAY" change="-1" frameNumber="1"/>
    </Vector></d>)"));
  CustomerManager::instance()->loadMoodEvents(
      events->findVector("mood_events"));
  // A plain Customer, since EventLog would record the event without changing the mood. It is set
  // up by hand because customer() makes an EventLog.
  RefPtr<Customer> payer(
      new Customer(&people->findNode("people_descriptions").findNode("THINKER")));
  GameNode::appendChild(GameFlow::instance()->layers[FLOOR_LAYER].get(),
                        payer.get());
  payer->enterDelay = -1;
  CustomerManager::instance()->customers.push_back(payer);
  held.push_back(payer);
  queueAtFront(*payer, 0);
  payer->state = CustomerState::WT_PAY;
  payer->mood = 1;
  payer->amountToPay = 10;
  // One more than PEOPLE's SLOW_PAY_TIME of 100000, so the payment counts as slow.
  payer->payWait = 100001;
  OrderQueues::instance()->collectPayments();
  EXPECT_EQ(payer->mood, 0);
  // The mood reaches 0 during the collection, yet the 10 is booked. customersLeft staying 0 shows
  // that the angry way out was not taken as well.
  EXPECT_EQ(day().moneyEarned, 10);
  EXPECT_EQ(day().customersServed, 1);
  EXPECT_EQ(day().customersLeft, 0);
  EXPECT_EQ(payer->state, CustomerState::WLK_EXIT);
  payer->state = CustomerState::FADE;
}

TEST_F(CustomerPaymentTest, APartialServingKeepsTheCustomerAtTheFront) {
  EventLog &waiting = customer();
  queueAtFront(waiting, 2);
  RefPtr<CustomerOrder> wanted(new CustomerOrder);
  wanted->products = {"TEA", "COFFEE"};
  wanted->totalPrice = 12;
  waiting.order = wanted;
  waiting.ordered = true;
  waiting.bubble->layoutOrder(wanted->products);
  waiting.bubble->show(SpeechBubble::ORDER);

  placeReady("TEA");
  manager().serveFromTrays(&waiting);
  // The served icon vanishes from the bubble; the other one stays.
  std::vector<std::pair<std::string, bool>> icons;
  for (const BubbleItem &item : waiting.bubble->getItems()) {
    // Serving marks the icon as vanishing rather than removing it at once, so both icons are still
    // in the list, in the order's sequence.
    icons.emplace_back(item.product, item.state == BubbleItem::VANISHING);
  }
  EXPECT_EQ(icons, (std::vector<std::pair<std::string, bool>>{
                       {"TEA", true}, {"COFFEE", false}}));
  // One product is still missing, so however many frames pass the customer must stay in Q_ORD_STND
  // with its order open.
  frame();
  frame();
  EXPECT_EQ(waiting.state, CustomerState::Q_ORD_STND);
  EXPECT_TRUE(waiting.ordered);

  placeReady("COFFEE");
  manager().serveFromTrays(&waiting);
  frame();
  EXPECT_EQ(waiting.state, CustomerState::WT_PAY);
  EXPECT_TRUE(waiting.served);
  EXPECT_FALSE(waiting.ordered);
  // The finished order is dropped, and its price of 12 lives on in amountToPay for the later
  // collection.
  EXPECT_EQ(waiting.order, nullptr);
  EXPECT_EQ(waiting.amountToPay, 12);
  EXPECT_EQ(waiting.bubble->getMode(), SpeechBubble::ORDER)
      << "the payment waits until the order's icons have gone";
  EXPECT_TRUE(waiting.bubble->isPaymentPending());
  // The customer stands in queue 2, and the bag with the same index has been given a modifier.
  EXPECT_FALSE(
      RestaurantState::instance()->foodBags->bagAt(2)->getModifiers().empty());
}

// The bum's price is taken off instead of added: 20 less 50 would be -30, and the money stops at
// 0. The bum still counts as served.
TEST_F(CustomerPaymentTest, ABumLeavesWithoutPayingAndMoneyStaysAtZero) {
  EventLog &bum = customer("BUM");
  queueAtFront(bum, 0);
  bum.order = new CustomerOrder;
  bum.order->totalPrice = 50;
  bum.ordered = true;
  day().moneyEarned = 20;
  frame();
  EXPECT_EQ(day().moneyEarned, 0);
  EXPECT_EQ(day().customersServed, 1);
  // There is no WT_PAY in between: the frame that completes the empty order also sends the bum to
  // the exit, with no collectPayments call.
  EXPECT_EQ(bum.state, CustomerState::WLK_EXIT);
  EXPECT_EQ(bum.bubble->getMode(), SpeechBubble::HIDDEN);
  EXPECT_FALSE(OrderQueues::instance()->contains(&bum));
  EXPECT_TRUE(bum.walker.placed);
  EXPECT_EQ(bum.order, nullptr);
}

TEST_F(CustomerPaymentTest, AGroupPaysOnceThroughItsHead) {
  RefPtr<Table> table(new Table("TWO_PERSON_TABLE", false));
  RefPtr<Chair> chairs[] = {new Chair(Chair::FACING_LEFT),
                            new Chair(Chair::FACING_RIGHT)};
  RefPtr<CustomerGroup> group(new CustomerGroup);
  group->order = new CustomerOrder;
  group->order->totalPrice = 30;
  CustomerManager::instance()->groups.push_back(group);
  for (RefPtr<Chair> &chair : chairs) {
    chair->table = table.get();
    EventLog &member = customer();
    member.group = group.get();
    member.inGroup = true;
    member.chair = chair.get();
    member.walker.placed = false;
    member.ordered = true;
    // Members share the group's one order object rather than copies, and it wants no products, so
    // it counts as served.
    member.order = group->order;
    member.state = CustomerState::SIT_ORD;
    // The first member pushed is the head, the one who pays for the group.
    group->members.push_back(&member);
  }
  Customer &head = *group->members[0];
  Customer &other = *group->members[1];
  // Served: once the last member has noticed, the meal starts with the
  // same eat time for both, each with the whole group's price to pay.
  frame();
  for (Customer *member : {&head, &other}) {
    EXPECT_EQ(member->state, CustomerState::SIT_EAT);
    EXPECT_EQ(member->eatCountdown, 3000);
    // Both carry the full 30, not a share of it, so the later payment must be booked once and not
    // per member.
    EXPECT_EQ(member->amountToPay, 30);
    EXPECT_EQ(member->order, nullptr);
  }

  // The head stands up at its chair's table spot, queues and pays.
  head.standUpFromTable();
  EXPECT_FALSE(chairs[0]->occupied);
  EXPECT_TRUE(head.walker.placed);
  // Node 9 is the table spot at 500, 385 in THREE_QUEUES, from which the head can walk again.
  EXPECT_EQ(head.walker.currentNode->number, 9);
  EXPECT_EQ(head.getParent(), GameFlow::instance()->layers[FLOOR_LAYER].get());
  queueAtFront(head, 0);
  frame();
  EXPECT_EQ(head.state, CustomerState::WT_PAY);
  EXPECT_EQ(head.bubble->getMode(), SpeechBubble::PAYMENT);
  OrderQueues::instance()->collectPayments();
  // The 30 comes in once although both members had it to pay, and the whole group counts as one
  // customer served.
  EXPECT_EQ(day().moneyEarned, 30);
  EXPECT_EQ(day().customersServed, 1);
  EXPECT_EQ(head.state, CustomerState::WLK_EXIT);
  EXPECT_EQ(other.state, CustomerState::WLK_EXIT);
  // The head goes at once and the next member waits one interval, so the two leave one after the
  // other.
  EXPECT_EQ(other.exitWait, CustomerGroup::MEMBER_EXIT_INTERVAL);
}

TEST_F(CustomerPaymentTest, TreatsLiftTheMoodByTheSkillLevel) {
  struct Case {
    const char *what;
    // Level 1 lifts the mood by 1, as from 2 to 3; level 2 takes 1 to 4 and 4 to 5; level 0
    // changes nothing. A mood of 5 can't rise further, and a mood of 0 stays where it is.
    int32_t level;
    int32_t mood;
    bool placed;
    // Accepting a treat isn't the same as a better mood: without the skill it is taken and shows
    // hearts, and the mood stays 2. A walking customer refuses it, and no hearts appear.
    bool accepted;
    int32_t moodAfter;
  };
  const Case cases[] = {
      {"level 1", 1, 2, false, true, 3},
      {"level 2 to 4", 2, 1, false, true, 4},
      {"level 2 from 4", 2, 4, false, true, 5},
      {"no skill", 0, 2, false, true, 2},
      {"angriest", 2, 0, false, true, 0},
      {"happiest", 1, 5, false, true, 5},
      {"walking", 1, 2, true, false, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    setSkill("TREAT", c.level);
    EventLog &treated = customer();
    queueAtFront(treated, 0);
    treated.walker.placed = c.placed;
    treated.mood = c.mood;
    GameNode *effects = GameFlow::instance()->layers[EFFECTS_LAYER].get();
    // Empties the layer first, so that a child found afterwards must come from this treat.
    clearEffects();
    EXPECT_EQ(treated.giveTreat(), c.accepted);
    EXPECT_EQ(treated.mood, c.moodAfter);
    EXPECT_EQ(effects->getFirstChild() != nullptr, c.accepted)
        << "the treat's hearts";
    OrderQueues::instance()->removeCustomer(&treated);
    treated.state = CustomerState::FADE;
  }

  // A member's own mood rises; it goes on showing its head's.
  setSkill("TREAT", 1);
  RefPtr<CustomerGroup> group(new CustomerGroup);
  CustomerManager::instance()->groups.push_back(group);
  for (int32_t mood : {3, 1}) {
    EventLog &member = customer();
    member.group = group.get();
    member.inGroup = true;
    member.walker.placed = false;
    member.mood = mood;
    group->members.push_back(&member);
  }
  EXPECT_TRUE(group->members[1]->giveTreat());
  // The field holds the member's own mood, 1 + 1 = 2, while getMood answers with the 3 of the
  // head, the first member.
  EXPECT_EQ(group->members[1]->mood, 2);
  EXPECT_EQ(group->members[1]->getMood(), 3);
}

TEST_F(CustomerPaymentTest, TheAllInOnceBonusPaysAtOnceAndNeverTakesMoney) {
  struct Case {
    const char *what;
    bool seated;
    // Added to the money on serving. The result stops at 0: 10 - 40 gives 0, not -30, while 10 +
    // 25 gives 35.
    int32_t bonus;
    int32_t moneyBefore;
    int32_t moneyAfter;
  };
  const Case cases[] = {{"queued", false, 25, 10, 35},
                        {"seated", true, 25, 10, 35},
                        {"below nothing", false, -40, 10, 0}};
  RefPtr<Table> table(new Table("TWO_PERSON_TABLE", false));
  table->setX(400);
  table->setY(300);
  RefPtr<Chair> chair(new Chair(Chair::FACING_LEFT));
  chair->table = table.get();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Properties::instance()->setInteger("ORDER_ALL_IN_ONCE_BONUS", c.bonus);
    // The streak is shared through OrderList, so it starts again from 0 to keep the cases
    // independent.
    OrderList::instance()->allInOnceStreak = 0;
    day().moneyEarned = c.moneyBefore;
    EventLog &served = customer();
    if (c.seated) {
      served.walker.placed = false;
      served.chair = chair.get();
    } else {
      queueAtFront(served, 0);
    }
    RefPtr<CustomerOrder> wanted(new CustomerOrder);
    wanted->products = {"TEA"};
    served.order = wanted;
    served.ordered = true;
    placeReady("TEA");
    manager().serveFromTrays(&served);
    // Checked with no frame after the serving, so the bonus must be booked inside the call and not
    // with the later payment.
    EXPECT_EQ(day().moneyEarned, c.moneyAfter);
    // A seated customer's floater is centred on the table's width and placed above its y; a queued
    // one's follows the customer's own place at 100, 100 and its anchor.
    const Shown expected =
        c.seated
            ? Shown{u"+25", 400 + table->getWidth() / 2,
                    300 - 60 - table->getHeight() / 2}
            : Shown{u"+" + std::u16string(c.bonus < 0 ? u"-40" : u"25"), 100,
                    100 + 15 - static_cast<int32_t>(served.getAnchorOffsetY())};
    EXPECT_EQ(takeFloaters(), std::vector<Shown>{expected});
    OrderQueues::instance()->removeCustomer(&served);
    served.order = nullptr;
    served.state = CustomerState::FADE;
  }
}

} // namespace
