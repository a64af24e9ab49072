/*
 * Exercises the customer manager together with the real game singletons around it: picking the
 * customer under the pointer, clicks and treats, hover glow, hiring, removal and teardown. The
 * fixture builds the singletons, a small walk graph and a flat two-colour figure, and its helpers
 * place customers, groups and the pointer directly instead of letting people walk in. Input
 * travels as messages through the game controller, and results are read from the customers, the
 * serve tasks, a treat recorder and the played sounds. Table-driven tests share one fixture for
 * many scenes, so each scene ends with reset(), which must undo what it changed. Order matters
 * most at the end, where people, kitchen, order list and tasks are released in a fixed sequence.
 */
#include "game/restaurant/CustomerManager.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "game/day/DayClock.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/CleanerGuy.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/ManualAppliance.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathNode.h"
#include "game/restaurant/ServeTask.h"
#include "game/restaurant/Worker.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "game/screens/LastContinuedHint.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/restaurant/MessageRecorder.h"
#include "tests/restaurant/WalkGraphFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Hover glow moves by one alpha step per millisecond, so the glow test counts in multiples of
// this: three frames give 48.
constexpr int32_t FRAME_MS = 16;
// A fixed seed makes the random draws the same on each run, which the entry spot test relies on.
constexpr uint32_t SEED = 19;
// Longer than any test runs.
constexpr int32_t LONG_THOUGHT = 1000000;
constexpr const char *PICTURES = "SECTION_LUNCHROOMDEFAULT";
constexpr const char *CLICK_SAMPLE = "sample1";

// Every customer looks the same: a frame of FIGURE_W x FIGURE_H whose left
// half is body and whose right half is clear. Points on it are taken from
// its box, which its anchor places.
constexpr int32_t FIGURE_W = 20;
constexpr int32_t FIGURE_H = 40;
// The top byte is the alpha: full here and zero in CLEAR, which is what separates a hit on the
// body from a hit on the box alone.
constexpr uint32_t BODY = 0xFF3A5F8Cu;
constexpr uint32_t CLEAR = 0x00FFFFFFu;
// Column 5 lies in the body half (0 to 9) and column 15 in the clear half (10 to 19); row 10 is
// inside the 40 rows.
constexpr int32_t BODY_X = 5;
constexpr int32_t CLEAR_X = 15;
constexpr int32_t FIGURE_Y = 10;

// New customers and staff are hung on this layer. It is emptied by hand between scenes, because
// clearing the manager drops its own references and not the nodes in the scene.
constexpr size_t FLOOR_LAYER = 3;
constexpr size_t OVERLAY_LAYER = 4;
constexpr int32_t KITCHEN_X = 0;
constexpr int32_t KITCHEN_Y = 0;
constexpr int32_t KITCHEN_SIZE = 100;

// A customer whose treat answer the test chooses, counted when it goes.
class PickedCustomer : public Customer {
public:
  // Chained to the Customer record, so kind checks accept this class wherever a Customer is asked
  // for.
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit PickedCustomer(Abstract *description) : Customer(description) {}
  ~PickedCustomer() override { ++destroyed; }

  // Counts refusals too, so a test can tell a customer who said no from one who was not asked.
  bool giveTreat() override {
    ++treatsOffered;
    return acceptsTreat;
  }
  // Stores the event instead of passing it on to Customer, so the test sees each call and its
  // order.
  void changeMood(const std::string &event) override {
    moodEvents.push_back(event);
  }

  bool acceptsTreat = true;
  int32_t treatsOffered = 0;
  std::vector<std::string> moodEvents;
  // Static because it is read after the customers have gone; SetUp puts it back to zero for each
  // test.
  static int32_t destroyed;
};

const TypeRecord PickedCustomer::typeRecord{&Customer::typeRecord};
int32_t PickedCustomer::destroyed = 0;
// Makes the class creatable by name, which is how the PICKY description leads the manager to a
// PickedCustomer.
const ClassRegistration registration("PickedCustomer",
                                     createDescribed<PickedCustomer>,
                                     &PickedCustomer::typeRecord);

// Keeps the treat outcomes handed out, in order.
using TreatRecorder =
    MessageRecorder<MSG_TREAT_GIVEN, MSG_TREAT_MISSED_CUSTOMER>;

// Fills the picture pixel by pixel. The split is at FIGURE_W / 2 = 10, so x = 9 is the last body
// column and x = 10 the first clear one.
RefPtr<MemorySurface32> halfBodyFigure() {
  RefPtr<MemorySurface32> figure(new MemorySurface32(FIGURE_W, FIGURE_H));
  for (int32_t y = 0; y < FIGURE_H; ++y) {
    for (int32_t x = 0; x < FIGURE_W; ++x) {
      figure->pixelWords()[figure->pixelIndex(x, y)] =
          x < FIGURE_W / 2 ? BODY : CLEAR;
    }
  }
  return figure;
}

// Returns a bare new node that the caller must hand to a parent. The speed of 300 is what the
// cleaner is later seen walking at.
Node *describedPerson(const std::string &name, const std::string &className) {
  auto *entry = new Node(name, className);
  entry->add(Value::makeInteger("walk_speed", 300, false));
  return entry;
}

// Where the pointer rests when the player clicks.
enum Situation {
  NONE,
  IN_KITCHEN,
  FRONT,
  FRONT_PAYING,
  // Stands behind another customer who holds the front place.
  SECOND,
  WALKING,
  QUEUED_MEMBER,
  SEATED_MEMBER
};

// The objects of a running game, with the layers hung as the game scene
// hangs them (1, 2, 3, 0, 4, 5, 6): customers update before the manager.
// A counter queue of three places runs down from (300, 300).
class CustomerManagerTest : public ::testing::Test {
protected:
  // The steps depend on each other: GameFlow must exist before its layers are hung, Kitchen before
  // an appliance is added to it, and the graph before the queues are built from it.
  void SetUp() override {
    PickedCustomer::destroyed = 0;
    Random::create(SEED);
    // Plays of this sample show up in the sound scope's list as CLICK_SAMPLE.
    resources.add("preloading", "SOUND_MOUSECLICK",
                  sound.loadSample("click.wav").get());
    resources.add(PICTURES, "PICKY_NEUTRAL", halfBodyFigure().get());
    Properties *properties = Properties::instance();
    // The kitchen covers 0 to 100 both ways, so a customer at (50, 50) is over it while the scenes
    // at 200 and beyond are clear of it.
    properties->setInteger("KITCHEN_X", KITCHEN_X);
    properties->setInteger("KITCHEN_Y", KITCHEN_Y);
    properties->setInteger("KITCHEN_WIDTH", KITCHEN_SIZE);
    properties->setInteger("KITCHEN_HEIGHT", KITCHEN_SIZE);
    RefPtr<Node> people(new Node("people_descriptions", "Node"));
    people->add(describedPerson("PICKY", "PickedCustomer"));
    people->add(describedPerson("WORKER", "Worker"));
    people->add(describedPerson("CLEANERGUY", "CleanerGuy"));
    // Has an entry whose class has no creator. The name NO_ENTRY, used beside it in a test, fails
    // a step earlier, for want of any entry.
    people->add(describedPerson("NOBODY", "NoSuchClass"));
    properties->setNode("people_descriptions", people.get());

    GameController::create();
    GameFlow::create();
    for (size_t layer : {1, 2, 3, 0, 4, 5, 6}) {
      GameNode::appendChild(root.get(),
                            GameFlow::instance()->layers[layer].get());
    }
    GameNode::appendChild(root.get(), GameController::instance());
    OrderQueues::create();
    OrderList::create();
    Kitchen::create();
    CustomerManager::create();
    WorkerTaskManager::create();
    RefPtr<Node> counterEntry(new Node("COUNTER", "Node"));
    Kitchen::instance()->appliances.push_back(
        new ManualAppliance(counterEntry.get()));
    // Nodes 1 to 3 form the queue, 40 apart, so neighbours' figures can overlap only when a test
    // moves one. Both entry spots hang off the back of the queue, which gives a hired worker two
    // places to be drawn for.
    graph = WalkGraphBuilder()
                .node(1, 300, 300, "order queue front")
                .node(2, 300, 340, "order queue place")
                .node(3, 300, 380, "order queue back")
                .node(4, 500, 100, "worker entry spot")
                .node(5, 500, 500, "worker entry spot")
                .edge(1, 2)
                .edge(2, 3)
                .edge(3, 4)
                .edge(3, 5)
                .build();
    OrderQueues::instance()->build(*graph);
    recorder = std::make_unique<TreatRecorder>();
    // Reading the plays also empties the list, so each test starts from silence.
    sound.plays();
  }

  // TeardownMidDay releases the game objects itself; the missing GameFlow then tells this method
  // to skip those steps. The recorder goes before the controller whose messages it records, and
  // the scene lets go of the controller before its instance is released.
  void TearDown() override {
    if (GameFlow::instance() != nullptr) {
      clearLayers();
      releasePeople();
      releaseTheRest();
    }
    recorder.reset();
    GameNode::releaseChildren(root.get());
    GameController::releaseInstance();
    Random::releaseInstance();
  }

  // The game objects go as a running game's do, the people before the
  // kitchen and the order list.
  void clearLayers() {
    for (size_t layer = 0; layer < GameFlow::LAYER_COUNT; ++layer) {
      emptyLayer(layer);
    }
  }
  // Through the removal walk, which leaves the layer in the scene.
  void emptyLayer(size_t layer) {
    // This loop marks the children and unlinks none, so stepping to the next sibling stays valid.
    // The update after it takes the marked nodes out in one pass.
    for (GameNode *node = GameFlow::instance()->layers[layer]->getFirstChild();
         node != nullptr; node = node->getNextSibling()) {
      node->setRemoveRequested(true);
    }
    remover.update(0);
  }
  // Kept apart from releaseTheRest() so that a test can count the destroyed customers between the
  // two.
  void releasePeople() { CustomerManager::releaseInstance(); }
  // The task manager follows the order list, so a customer held only by a serve task outlives that
  // list. GameFlow comes last, and its absence is what TearDown checks.
  void releaseTheRest() {
    Kitchen::releaseInstance();
    OrderList::releaseInstance();
    OrderQueues::releaseInstance();
    WorkerTaskManager::releaseInstance();
    GameFlow::releaseInstance();
  }

  // Follows the instance pointer unchecked, so it must not be used once releasePeople() has run.
  CustomerManager &people() { return *CustomerManager::instance(); }
  OrderQueues &queues() { return *OrderQueues::instance(); }

  // A counter customer standing at (x, y), on the walk graph.
  PickedCustomer *single(int32_t x, int32_t y) {
    // The cast holds because the PICKY entry names PickedCustomer as its class. The returned
    // pointer owns nothing: a test that looks at a customer after removing it must hold a RefPtr.
    auto *customer =
        static_cast<PickedCustomer *>(people().addCustomer("PICKY", false));
    stand(*customer, x, y);
    return customer;
  }
  // Empty until members are added: the manager makes no group without
  // members itself.
  CustomerGroup *group() {
    RefPtr<CustomerGroup> made(new CustomerGroup);
    // The manager's list keeps the group alive once the local reference goes, so the returned
    // pointer is good until the group is removed.
    people().groups.push_back(made);
    return made.get();
  }
  // A group member standing at (x, y), seated unless queued later.
  PickedCustomer *member(CustomerGroup *owner, int32_t x, int32_t y) {
    // Passing true keeps the customer out of the manager's own customer list, so the links to the
    // group, in both directions, have to be made here.
    auto *customer =
        static_cast<PickedCustomer *>(people().addCustomer("PICKY", true));
    customer->inGroup = true;
    customer->group = owner;
    owner->members.push_back(customer);
    stand(*customer, x, y);
    // These lines must follow stand(), which marks the walker as placed and sets the walking
    // state.
    customer->walker.placed = false;
    customer->state = CustomerState::SIT_ORD;
    // Still thinking, so it orders nothing in these frames.
    customer->thinking = true;
    customer->thinkCountdown = LONG_THOUGHT;
    return customer;
  }
  // Sets the node and its walker to the same point, so the two agree when frames run. The state is
  // a starting value that member() and arrange() may replace.
  void stand(Customer &customer, int32_t x, int32_t y) {
    customer.setX(x);
    customer.setY(y);
    customer.walker.x = x;
    customer.walker.y = y;
    customer.walker.placed = true;
    customer.setVisible(true);
    customer.state = CustomerState::WLK_ORD_Q;
  }
  // In place `index` of the queue (0 the front), standing there.
  void queue(Customer &customer, size_t index) {
    // Fills the place by hand and then moves the customer onto its node, overriding the position
    // it was created with: index 1 puts it at (300, 340). A place should be filled once per scene,
    // as the earlier customer would be overwritten.
    OrderQueues::QueuePlace &place = queues().queues[0][index];
    place.customer = &customer;
    customer.startQueueing();
    customer.setX(place.node->x);
    customer.setY(place.node->y);
  }

  // Writes the pointer straight into the controller; no message is sent, so nothing reacts until a
  // click or a frame.
  void pointAt(int32_t x, int32_t y) {
    GameController::instance()->pointerX = x;
    GameController::instance()->pointerY = y;
  }
  // The point (dx, dy) of the customer's box.
  void pointInBox(const Customer &customer, int32_t dx, int32_t dy) {
    // The box's top left corner is the customer's position less its anchor offset. For a customer
    // at x = 200 and dx = 5 the pointer lands at 205 less the offset. It must be called again if
    // the customer moves.
    pointAt(customer.getX() -
                static_cast<int32_t>(customer.getAnchorOffsetX()) + dx,
            customer.getY() -
                static_cast<int32_t>(customer.getAnchorOffsetY()) + dy);
  }
  void pointAtBody(const Customer &customer) {
    pointInBox(customer, BODY_X, FIGURE_Y);
  }
  void pointAtClear(const Customer &customer) {
    pointInBox(customer, CLEAR_X, FIGURE_Y);
  }
  // The scene of the situation with the pointer on it; its customer, or
  // null when there is none to act on.
  PickedCustomer *arrange(Situation situation) {
    PickedCustomer *customer = nullptr;
    switch (situation) {
    case NONE:
      // Nobody has been created in this scene, so the exact point is of no weight beyond lying
      // outside the kitchen.
      pointAt(250, 250);
      return nullptr;
    case IN_KITCHEN:
      // There is a customer here with its body under the pointer, but null is returned because the
      // kitchen area hides it from the click.
      pointAtBody(*single(50, 50));
      return nullptr;
    case FRONT:
    case FRONT_PAYING:
      customer = single(0, 0);
      queue(*customer, 0);
      if (situation == FRONT_PAYING) {
        // Set after queue(), so that it replaces whatever state queueing left behind.
        customer->state = CustomerState::WT_PAY;
      } else {
        // Still thinking, so it neither orders nor pays in these frames.
        customer->thinking = true;
        customer->thinkCountdown = LONG_THOUGHT;
      }
      break;
    case SECOND:
      // Someone has to hold the front place, or the returned customer would not be a mere second
      // in line.
      queue(*single(0, 0), 0);
      customer = single(0, 0);
      queue(*customer, 1);
      break;
    case WALKING:
      customer = single(200, 200);
      break;
    case QUEUED_MEMBER:
      customer = member(group(), 0, 0);
      queue(*customer, 0);
      break;
    case SEATED_MEMBER:
      customer = member(group(), 200, 200);
      break;
    }
    // Comes after the placing, since queue() moves the customer away from the point it was created
    // at.
    pointAtBody(*customer);
    return customer;
  }
  // Posting only stores the message; the update with zero time delivers it at once, along with
  // anything else still waiting.
  void post(int32_t id) {
    GameController::instance()->post(nullptr, id);
    GameController::instance()->update(0);
  }
  void click() { post(MSG_CLICK); }
  // A click posts its treat outcome as a further message, so one more update is needed before the
  // recorder has it. The ids are then taken out, leaving the recorder empty for the next case.
  std::vector<int32_t> treatMessages() {
    GameController::instance()->update(0);
    std::vector<int32_t> ids = recorder->ids;
    recorder->ids.clear();
    return ids;
  }
  // Removal runs after the updates, so a node marked during this frame has left the scene when the
  // frame returns.
  void frame() {
    updater.update(FRAME_MS);
    remover.update(FRAME_MS);
  }

  // Everybody goes, the queues are empty again, the floor is emptied.
  void reset() {
    // The manager lets go of its people first; rebuilding the queues then empties places that
    // still point at them, and the layers and the tasks follow. Skipping a step would let one
    // scene's customers show up in the next.
    people().clear();
    queues().build(*graph);
    emptyLayer(FLOOR_LAYER);
    emptyLayer(OVERLAY_LAYER);
    WorkerTaskManager::instance()->clear();
    // Undoes the shift made by the last picking scene.
    GameFlow::instance()->layers[0]->setX(0);
    GameFlow::instance()->layers[0]->setY(0);
    // Ends treat mode; it is posted after scenes that never entered it as well.
    post(MSG_TREAT_RELEASED);
  }

  gui_test::ResourceScope resources;
  gui_test::SoundScope sound;
  // Must stay above the updater and the remover, since members are built in the order declared and
  // both take this pointer at construction.
  RefPtr<GameNode> root{new GameNode()};
  ModifierUpdater updater{root.get()};
  NodeRemover remover{root.get()};
  // Held for the whole test because queue places and walkers point at its nodes.
  RefPtr<PathGraph> graph;
  // Created in SetUp and not with the fixture, because the controller has to exist first.
  std::unique_ptr<TreatRecorder> recorder;
};

// The scene functions run inside the loop, each on a floor emptied by the previous reset(), and
// the result is compared by identity, so picking another customer of the same look fails.
TEST_F(CustomerManagerTest, TheCustomerUnderThePointer) {
  // Each scene points somewhere and names the customer to pick, or null.
  struct PickScene {
    const char *name;
    std::function<Customer *()> build;
  };
  const std::vector<PickScene> scenes = {
      {"a single customer's body",
       [this]() -> Customer * {
         Customer *customer = single(200, 200);
         pointAtBody(*customer);
         return customer;
       }},
      {"the clear half of a single customer's box",
       [this]() -> Customer * {
         pointAtClear(*single(200, 200));
         return nullptr;
       }},
      {"outside every box",
       [this]() -> Customer * {
         single(200, 200);
         pointAt(250, 200);
         return nullptr;
       }},
      {"the kitchen area, above a customer's body",
       [this]() -> Customer * {
         Customer *customer = single(50, 50);
         pointAtBody(*customer);
         return nullptr;
       }},
      {"a group member on its box alone",
       [this]() -> Customer * {
         Customer *customer = member(group(), 200, 200);
         // A group member is hit by its box, whereas the same point on a single customer, two
         // scenes earlier, falls through.
         pointAtClear(*customer);
         return customer;
       }},
      {"overlapping groups, neither queued: the later group",
       [this]() -> Customer * {
         member(group(), 200, 200);
         // Set 4 to the right, so the pointer at column 5 of this figure is at column 9 of the
         // earlier one. Both bodies are hit and only the order of the groups decides.
         Customer *later = member(group(), 204, 200);
         pointAtBody(*later);
         return later;
       }},
      {"the first member of a group under the pointer",
       [this]() -> Customer * {
         CustomerGroup *both = group();
         Customer *first = member(both, 200, 200);
         // The pointer is at column 5 of the first member and column 1 of this one, so the order
         // within the group decides.
         member(both, 204, 200);
         pointAtBody(*first);
         return first;
       }},
      {"a queued member wins over a later seated group",
       [this]() -> Customer * {
         Customer *head = member(group(), 0, 0);
         queue(*head, 1);
         // Stands exactly on queue place 1 and was added later, so without its place in the queue
         // the head would lose to this group.
         member(group(), 300, 340);
         pointAtBody(*head);
         return head;
       }},
      {"a seated member over a queued single customer",
       [this]() -> Customer * {
         Customer *counter = single(0, 0);
         queue(*counter, 0);
         // Stands on the same point as the counter customer at place 0. The seated member blocks
         // the queued one without being picked itself, so nobody is.
         member(group(), 300, 300);
         pointAtBody(*counter);
         return nullptr;
       }},
      {"a walking single customer over a queued member",
       [this]() -> Customer * {
         Customer *head = member(group(), 0, 0);
         queue(*head, 0);
         // Here the walking customer covers the queued member on the same point, and again the
         // answer is nobody.
         single(300, 300);
         pointAtBody(*head);
         return nullptr;
       }},
      {"both queued: the member further up",
       [this]() -> Customer * {
         Customer *head = member(group(), 0, 0);
         queue(*head, 0);
         Customer *counter = single(0, 0);
         queue(*counter, 1);
         // Lifted from y = 340 to the head's height so that the two overlap. It still holds place
         // 1, which shows that the place in the queue counts and not the position on screen.
         counter->setY(300);
         pointAtBody(*head);
         return head;
       }},
      {"both queued: the single customer further up",
       [this]() -> Customer * {
         Customer *counter = single(0, 0);
         queue(*counter, 0);
         Customer *head = member(group(), 0, 0);
         queue(*head, 1);
         // The mirror of the scene before: now the group's head is the one at place 1, drawn over
         // the front customer.
         head->setY(300);
         pointAtBody(*counter);
         return counter;
       }},
      {"the first of two single customers",
       [this]() -> Customer * {
         Customer *first = single(200, 200);
         // The pointer is at column 5 of the first and column 3 of this one, both body, so the
         // customer added first wins.
         single(202, 200);
         pointAtBody(*first);
         return first;
       }},
      {"a read that would leave the picture fails",
       [this]() -> Customer * {
         // The manager's layer lies lower than the customers': the pixel
         // under the pointer would be read below the picture's last row.
         GameFlow::instance()->layers[0]->setY(FIGURE_H);
         // Row 38 is inside the 40 row picture, so it is the shifted layer alone that takes the
         // read outside.
         pointInBox(*single(200, 200), BODY_X, FIGURE_H - 2);
         return nullptr;
       }},
  };
  for (const PickScene &scene : scenes) {
    SCOPED_TRACE(scene.name);
    Customer *expected = scene.build();
    EXPECT_EQ(people().customerAtPointer(), expected);
    reset();
  }
}

TEST_F(CustomerManagerTest, ClicksByCustomerAndTreatMode) {
  struct Case {
    const char *name;
    Situation situation;
    bool treatMode;
    bool accepts;
    size_t serves;
    std::vector<int32_t> messages;
    // Separates the two ways to miss: a refusal has been offered once, while a click on nobody
    // leaves this at 0 with the same message.
    int32_t treatsOffered;
  };
  const int32_t GIVEN = MSG_TREAT_GIVEN;
  const int32_t MISSED = MSG_TREAT_MISSED_CUSTOMER;
  // Without a treat, only the front customer who is not paying gets a serve task. With one,
  // whoever is picked is asked, in the queue or walking, except a seated member, whose click
  // yields neither an offer nor a missed message.
  const std::vector<Case> cases = {
      {"empty floor", NONE, false, true, 0, {}, 0},
      {"empty floor with a treat", NONE, true, true, 0, {MISSED}, 0},
      {"the kitchen area above a customer", IN_KITCHEN, false, true, 0, {}, 0},
      {"the kitchen area above a customer with a treat",
       IN_KITCHEN,
       true,
       true,
       0,
       {MISSED},
       0},
      {"the front customer gets a serve", FRONT, false, true, 1, {}, 0},
      {"the front customer takes a treat", FRONT, true, true, 0, {GIVEN}, 1},
      {"the front customer refuses a treat",
       FRONT,
       true,
       false,
       0,
       {MISSED},
       1},
      {"a paying front customer", FRONT_PAYING, false, true, 0, {}, 0},
      {"a paying front customer with a treat",
       FRONT_PAYING,
       true,
       true,
       0,
       {GIVEN},
       1},
      {"the second in the queue", SECOND, false, true, 0, {}, 0},
      {"the second in the queue with a treat",
       SECOND,
       true,
       true,
       0,
       {GIVEN},
       1},
      {"a walking customer", WALKING, false, true, 0, {}, 0},
      {"a walking customer refuses a treat",
       WALKING,
       true,
       false,
       0,
       {MISSED},
       1},
      {"a group head queued to pay", QUEUED_MEMBER, false, true, 0, {}, 0},
      {"a group head queued to pay with a treat",
       QUEUED_MEMBER,
       true,
       true,
       0,
       {GIVEN},
       1},
      {"a seated member", SEATED_MEMBER, false, true, 0, {}, 0},
      {"a seated member with a treat is left to its table",
       SEATED_MEMBER,
       true,
       true,
       0,
       {},
       0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    PickedCustomer *customer = arrange(c.situation);
    if (customer != nullptr) {
      // Can only be set now, because arrange() creates the customer.
      customer->acceptsTreat = c.accepts;
    }
    if (c.treatMode) {
      // Treat mode has to be on before the click, as the click is judged by the mode it finds.
      post(MSG_TREAT_TAKEN);
    }
    click();
    EXPECT_EQ(treatMessages(), c.messages);
    EXPECT_EQ(WorkerTaskManager::instance()->serveTasks().size(), c.serves);
    EXPECT_EQ(customer != nullptr ? customer->treatsOffered : 0,
              c.treatsOffered);
    const std::vector<std::string> clickSound = {CLICK_SAMPLE};
    // The sound follows the pick and not the outcome: the second in the queue gets a click sound
    // though nothing else happens, while a click on the floor or the kitchen is silent.
    EXPECT_EQ(sound.plays(),
              customer != nullptr ? clickSound : std::vector<std::string>{});
    reset();
  }
}

// No frame runs between the clicks, so the first task is still waiting when the second click
// arrives. The sound is played twice all the same.
TEST_F(CustomerManagerTest, ASecondClickWhileTheServeWaitsAddsNoTask) {
  PickedCustomer *customer = single(0, 0);
  queue(*customer, 0);
  pointAtBody(*customer);
  click();
  click();
  EXPECT_EQ(WorkerTaskManager::instance()->serveTasks().size(), 1u);
  EXPECT_TRUE(customer->serveHighlight);
  EXPECT_EQ(sound.plays(),
            (std::vector<std::string>{CLICK_SAMPLE, CLICK_SAMPLE}));
}

TEST_F(CustomerManagerTest, HoverGlowOnlyWhereAClickWouldAct) {
  struct GlowCase {
    const char *name;
    Situation situation;
    bool treatMode;
    bool glows;
  };
  const std::vector<GlowCase> cases = {
      {"the front customer", FRONT, false, true},
      {"a paying front customer", FRONT_PAYING, false, false},
      {"a paying front customer with a treat", FRONT_PAYING, true, true},
      {"the second in the queue", SECOND, false, false},
      {"the second in the queue with a treat", SECOND, true, true},
      {"a walking customer with a treat", WALKING, true, false},
      {"a seated member with a treat", SEATED_MEMBER, true, false},
      // At the front it waits to pay from its first frame.
      {"a group head queued to pay", QUEUED_MEMBER, false, false},
  };
  for (const GlowCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Used without a null check below, so this table must not list NONE or IN_KITCHEN.
    PickedCustomer *customer = arrange(c.situation);
    if (c.treatMode) {
      post(MSG_TREAT_TAKEN);
    }
    // The pointer is set again after each frame because the customer may have moved during it;
    // otherwise a walking one would slip out from under the pointer and the case would prove
    // nothing.
    for (int32_t i = 0; i < 3; ++i) {
      frame();
      pointAtBody(*customer);
    }
    EXPECT_EQ(customer->glowAlpha, c.glows ? 3 * FRAME_MS : 0);
    if (c.glows) {
      // Held for one frame after the pointer has left, then falling.
      pointAt(250, 250);
      // With 16 ms frames the glow stands at 48 after three frames, stays at 48 for this one and
      // drops to 32 in the next.
      frame();
      EXPECT_EQ(customer->glowAlpha, 3 * FRAME_MS);
      frame();
      EXPECT_EQ(customer->glowAlpha, 2 * FRAME_MS);
    }
    reset();
  }
}

TEST_F(CustomerManagerTest, CustomersFromTheDescriptions) {
  Customer *counter = people().addCustomer("PICKY", false);
  Customer *inGroup = people().addCustomer("PICKY", true);
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(inGroup, nullptr);
  EXPECT_TRUE(isKindOf(counter, &PickedCustomer::typeRecord));
  EXPECT_EQ(counter->typeName, "PICKY");
  EXPECT_EQ(counter->enterDelay, 0);
  // One less than the figure's 40 rows, which makes it the index of the bottom row.
  EXPECT_EQ(counter->getFootOffset(), 39);
  // The group customer is missing from this list; it is reached through its group.
  ASSERT_EQ(people().customers.size(), 1u);
  EXPECT_EQ(people().customers[0].get(), counter);
  // Each new one first on the floor; its glow hangs over it.
  GameNode *floor = GameFlow::instance()->layers[3].get();
  EXPECT_EQ(floor->getFirstChild(), inGroup);
  EXPECT_EQ(floor->getFirstChild()->getNextSibling(), counter);
  EXPECT_EQ(counter->glow->getParent(), counter);

  // A group needs a table to sit at.
  RefPtr<Node> tableType(new Node("ONE_PERSON_TABLE", "Node"));
  // One chair is enough for the group of one added below. The vector and the node are handed to
  // their parents as they are built.
  auto *chairs = new Vector("Chairs");
  auto *chair = new Node("", "Node");
  chair->add(Value::makeString("direction", "LEFT", false));
  chairs->add(chair);
  tableType->add(chairs);
  Properties::instance()->setNode("ONE_PERSON_TABLE", tableType.get());
  Kitchen::instance()->createTable("ONE_PERSON_TABLE", false);
  // The last two arguments become the group's smallest and largest item count.
  CustomerGroup *made = people().addGroup({"PICKY"}, 2, 3);
  ASSERT_EQ(people().groups.size(), 1u);
  EXPECT_EQ(people().groups[0].get(), made);
  EXPECT_EQ(made->itemsMin, 2);
  EXPECT_EQ(made->itemsMax, 3);
}

TEST_F(CustomerManagerTest, ClassWithoutCreatorMakesNobody) {
  // Capturing starts before the first failing call, because each name is logged only at its first
  // failure.
  testing::internal::CaptureStderr();
  // Six failing calls, run twice, make twelve failures, yet four lines are expected: NOBODY and
  // WORKER each fail by two routes and are still logged once.
  for (int32_t attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(people().addCustomer("NOBODY", false), nullptr);
    EXPECT_EQ(people().addCustomer("NO_ENTRY", false), nullptr);
    // A staff class is no customer, and a customer class no staff.
    EXPECT_EQ(people().addCustomer("WORKER", false), nullptr);
    EXPECT_EQ(people().addWorker("PICKY", graph.get()), nullptr);
    EXPECT_EQ(people().addWorker("NOBODY", graph.get()), nullptr);
    EXPECT_EQ(people().addCleaner("WORKER", graph.get()), nullptr);
  }
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(people().customers.empty());
  EXPECT_TRUE(people().staff.empty());
  EXPECT_EQ(people().cleaner, nullptr);
  // A person turned down must not leave a node behind in the scene either.
  for (size_t layer : {FLOOR_LAYER, OVERLAY_LAYER}) {
    EXPECT_EQ(GameFlow::instance()->layers[layer]->getFirstChild(), nullptr);
  }
  // Once per type name.
  size_t lines = 0;
  // Counts the line ends, restarting one past each hit; the search ends when no further one is
  // found.
  for (size_t at = log.find('\n'); at != std::string::npos;
       at = log.find('\n', at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 4u) << log;
  for (const char *name : {"NOBODY", "NO_ENTRY", "WORKER", "PICKY"}) {
    EXPECT_NE(log.find(name), std::string::npos) << name;
  }
}

TEST_F(CustomerManagerTest, StaffOnAWorkerEntrySpot) {
  Staff *worker = people().addWorker("WORKER", graph.get());
  ASSERT_NE(worker, nullptr);
  EXPECT_TRUE(isKindOf(worker, &Worker::typeRecord));
  ASSERT_TRUE(worker->walker.placed);
  // Either spot is right here, as the choice is random; the loop further down shows that both come
  // up.
  const int32_t entry = worker->walker.currentNode->number;
  EXPECT_TRUE(entry == 4 || entry == 5) << entry;
  EXPECT_EQ(worker->getX(), worker->walker.currentNode->x);
  EXPECT_EQ(worker->getY(), worker->walker.currentNode->y);
  EXPECT_EQ(worker->walker.graph, graph.get());
  ASSERT_EQ(people().staff.size(), 1u);
  EXPECT_EQ(people().staff[0].get(), worker);

  CleanerGuy *cleaner = people().addCleaner("CLEANERGUY", graph.get());
  ASSERT_NE(cleaner, nullptr);
  EXPECT_EQ(people().cleaner.get(), cleaner);
  EXPECT_EQ(cleaner->hangTimer, 1000.0f);
  // The cleaner is kept in a field of its own and does not join the staff list.
  EXPECT_EQ(people().staff.size(), 1u);
  GameNode *floor = GameFlow::instance()->layers[3].get();
  EXPECT_EQ(floor->getFirstChild(), cleaner);
  EXPECT_EQ(floor->getFirstChild()->getNextSibling(), worker);

  // Both entry spots are drawn over enough hires.
  std::set<int32_t> entries{entry};
  // With the first hire this makes 21 draws. The fixed seed keeps the outcome the same from run to
  // run.
  for (int32_t i = 0; i < 20; ++i) {
    entries.insert(
        people().addWorker("WORKER", graph.get())->walker.currentNode->number);
  }
  EXPECT_EQ(entries, (std::set<int32_t>{4, 5}));

  // Without an entry spot the worker stands unplaced at the origin.
  RefPtr<PathGraph> bare = WalkGraphBuilder().node(1, 40, 40).build();
  Staff *lost = people().addWorker("WORKER", bare.get());
  EXPECT_FALSE(lost->walker.placed);
  EXPECT_EQ(lost->getX(), 0);
}

TEST_F(CustomerManagerTest, RemovingStaff) {
  // The references keep both people alive, so they can be passed in again after their removal.
  RefPtr<Staff> worker = people().addWorker("WORKER", graph.get());
  RefPtr<CleanerGuy> cleaner = people().addCleaner("CLEANERGUY", graph.get());
  // Never handed to the manager, so removing it must leave the staff as it is.
  RefPtr<Staff> stranger(new Worker(&DUMMY_NODE));
  people().removePerson(stranger.get());
  EXPECT_EQ(people().staff.size(), 1u);
  people().removePerson(worker.get());
  EXPECT_TRUE(people().staff.empty());
  // Removing the same person twice is allowed and changes nothing.
  people().removePerson(worker.get());
  people().removePerson(cleaner.get());
  EXPECT_EQ(people().cleaner, nullptr);
  people().removePerson(cleaner.get());
  // Only the test's and the floor's references are left.
  EXPECT_EQ(worker->referenceCount(), 2);
  EXPECT_EQ(cleaner->referenceCount(), 2);
}

TEST_F(CustomerManagerTest, RocketBootsForTheWorkersOnly) {
  Staff *worker = people().addWorker("WORKER", graph.get());
  CleanerGuy *cleaner = people().addCleaner("CLEANERGUY", graph.get());
  Customer *customer = people().addCustomer("PICKY", false);
  // Read before the first toggle, to compare with at the end.
  const float walking = customer->speed;
  people().toggleRocketBoots();
  EXPECT_EQ(worker->speed, 2000.0f);
  people().toggleRocketBoots();
  // Switching off sets 450, not the walk_speed of 300 given in the WORKER entry.
  EXPECT_EQ(worker->speed, 450.0f);
  people().toggleRocketBoots();
  EXPECT_EQ(worker->speed, 2000.0f);
  EXPECT_EQ(cleaner->speed, 300.0f);
  EXPECT_EQ(customer->speed, walking);
}

TEST_F(CustomerManagerTest, AllWaitingForOrderReachesEveryCustomer) {
  PickedCustomer *counter = single(200, 200);
  PickedCustomer *seated = member(group(), 300, 200);
  people().allWaitingForOrder();
  // One call sends the event five times to each customer, and the group member gets as many as the
  // counter customer.
  const std::vector<std::string> fiveTimes(5, "EVENT_WAITING_FOR_ORDER");
  EXPECT_EQ(counter->moodEvents, fiveTimes);
  EXPECT_EQ(seated->moodEvents, fiveTimes);
}

TEST_F(CustomerManagerTest, RemovingACustomer) {
  PickedCustomer *counter = single(0, 0);
  queue(*counter, 0);
  // Keeps the customer alive past its removal, so its flags can still be read.
  RefPtr<Customer> held(counter);
  counter->order = new CustomerOrder();
  ASSERT_TRUE(WorkerTaskManager::instance()->queueServe(counter));
  CustomerGroup *pair = group();
  PickedCustomer *head = member(pair, 200, 200);
  PickedCustomer *second = member(pair, 220, 200);

  // On the tutorial's first day, at the step that waits for customers to
  // go, each one gone moves the tutorial's clock on.
  createLevelDescription();
  RestaurantState::create();
  RestaurantState::instance()->clock =
      new DayClock(0, 0, DayClock::NO_SHIFT_TIME);
  // The mode and the hint number together set the scene for the clock to move; the removal right
  // after them takes it to 0.3.
  GameFlow::instance()->mode = GameMode::Tutorial;
  lastContinuedHint = 3;
  people().removeCustomer(counter);
  EXPECT_FLOAT_EQ(RestaurantState::instance()->clock->shiftProgress, 0.3f);
  // Let go here, so the group members further down are removed without a restaurant state.
  RestaurantState::releaseInstance();
  LevelDescription::releaseInstance();
  EXPECT_TRUE(people().customers.empty());
  EXPECT_TRUE(counter->removed);
  EXPECT_TRUE(counter->isRemoveRequested());
  EXPECT_TRUE(counter->moodIcon->isRemoveRequested());
  // The task stays in the list and is flagged, so code walking the tasks must check for cancelled
  // ones.
  EXPECT_TRUE(WorkerTaskManager::instance()->serveTasks()[0]->cancelled);
  // The serve task still holds the customer, but its order is closed.
  EXPECT_TRUE(OrderList::instance()->orders.empty());

  // Members go through their group; the last one takes the group along.
  people().removeCustomer(second);
  EXPECT_EQ(pair->members.size(), 1u);
  EXPECT_EQ(people().groups.size(), 1u);
  people().removeCustomer(head);
  EXPECT_TRUE(people().groups.empty());
}

TEST_F(CustomerManagerTest, ARemovedCustomerHeedsItsLastFramesMessages) {
  CustomerGroup *pair = group();
  PickedCustomer *head = member(pair, 200, 200);
  PickedCustomer *second = member(pair, 220, 200);
  // One chair serves both members, since only their states are looked at. It is declared before
  // the held customers and so outlives them.
  RefPtr<Chair> chair(new Chair());
  head->chair = chair.get();
  second->chair = chair.get();
  // A serve task may hold a customer after its group has gone.
  RefPtr<Customer> heldHead(head);
  RefPtr<Customer> heldSecond(second);
  people().removeCustomer(second);
  people().removeCustomer(head);
  ASSERT_TRUE(people().groups.empty());
  // A meal ending in the same frame finds the members removed: they no
  // longer reach for the group that has gone.
  for (int32_t id : {MSG_FINISH_EATING, MSG_GHOST_ENTERS, MSG_RUDE_CUSTOMER,
                     MSG_GHOST_AT_COUNTER, MSG_HOT_WOMAN_ENTERS, MSG_BUM_ENTERS,
                     MSG_BUM_LEAVES}) {
    GameController::instance()->post(nullptr, id);
  }
  // Delivers all the posted messages in one go; the frame after it gives the customers the chance
  // to act on them.
  GameController::instance()->update(0);
  frame();
  // The state that member() gave them; a change would mean that a removed customer had reacted.
  EXPECT_EQ(head->state, CustomerState::SIT_ORD);
  EXPECT_EQ(second->state, CustomerState::SIT_ORD);
}

TEST_F(CustomerManagerTest, ClearedCustomersHeedNothing) {
  PickedCustomer *counter = single(200, 200);
  PickedCustomer *seated = member(group(), 300, 200);
  RefPtr<Chair> chair(new Chair());
  seated->chair = chair.get();
  RefPtr<Customer> heldCounter(counter);
  RefPtr<Customer> heldSeated(seated);
  RefPtr<Staff> worker = people().addWorker("WORKER", graph.get());
  // Unlike removeCustomer(), this takes everybody at once, staff included, and still has to mark
  // each customer as removed so that later messages pass it by.
  people().clear();
  EXPECT_TRUE(people().customers.empty());
  EXPECT_TRUE(people().groups.empty());
  EXPECT_TRUE(people().staff.empty());
  EXPECT_EQ(people().cleaner, nullptr);
  EXPECT_TRUE(counter->removed);
  EXPECT_TRUE(seated->removed);
  post(MSG_FINISH_EATING);
  frame();
  EXPECT_EQ(seated->state, CustomerState::SIT_ORD);
}

TEST_F(CustomerManagerTest, TeardownMidDay) {
  PickedCustomer *front = single(0, 0);
  queue(*front, 0);
  PickedCustomer *behind = single(0, 0);
  queue(*behind, 1);
  // A separate reference, used to fill the order before the customer and the order list get it. It
  // is dropped before the teardown, so the test itself keeps nothing alive.
  RefPtr<CustomerOrder> order(new CustomerOrder);
  order->products = {"COFFEE", "COOKIES"};
  front->order = order;
  front->ordered = true;
  OrderList::instance()->orders.push_back(order.get());
  CustomerGroup *table = group();
  RefPtr<Chair> chair(new Chair());
  for (int32_t i = 0; i < 2; ++i) {
    PickedCustomer *seated = member(table, 200 + 20 * i, 200);
    seated->chair = chair.get();
    seated->order = new CustomerOrder;
    seated->ordered = true;
    OrderList::instance()->orders.push_back(seated->order.get());
  }
  table->order = new CustomerOrder;
  people().addWorker("WORKER", graph.get());
  people().addCleaner("CLEANERGUY", graph.get());
  // Lets everyone run for a few frames, so the teardown meets people in the middle of their work
  // and not freshly made ones.
  for (int32_t i = 0; i < 5; ++i) {
    frame();
  }
  // The task holds the front customer, which is why that one outlives the other three.
  ASSERT_TRUE(WorkerTaskManager::instance()->queueServe(front));
  order = nullptr;
  // From here on the steps and their order are those of TearDown, written out so the count can be
  // read between them.
  clearLayers();
  releasePeople();
  // Only the customer of the serve task is left, and it goes last of all,
  // after the order list.
  EXPECT_EQ(PickedCustomer::destroyed, 3);
  // Four customers were made: two at the counter and two seated. The last goes when the task
  // manager is released, and TearDown then finds no GameFlow and does not repeat these steps.
  releaseTheRest();
  EXPECT_EQ(PickedCustomer::destroyed, 4);
  EXPECT_EQ(CustomerManager::instance(), nullptr);
}

} // namespace
