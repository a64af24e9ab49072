/*
 * Drives the kitchen by direct calls and by hub messages, and checks how it routes clicks, spreads
 * its glow, picks tables and stacks what stands on the floor. Probe objects stand in the kitchen's
 * lists and record the clicks and glow changes they get, while a listener counts the treat misses
 * the kitchen posts. The fixture puts the kitchen's area into the properties and then creates the
 * kitchen anew. A posted message takes effect only when a frame is run, so the helpers post and
 * then step the frame. The last test works without the fixture and draws two tables to compare
 * real pixels.
 */
#include "game/restaurant/Kitchen.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/RenderTask.h"
#include "engine/gui/Button.h"
#include "game/restaurant/Decoration.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/Worker.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/restaurant/StaffFloor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every click an object was asked about, in order.
std::vector<std::string> clickCalls;

// A 50 by 50 box from its top left corner: placed at 10,10 and 30,30, two boxes share the point
// 40,40, while 15,15 lies in the first alone.
void placeBox(RestaurantObject &object, int32_t x, int32_t y) {
  constexpr int32_t BOX_SIZE = 50;
  object.setX(x);
  object.setY(y);
  object.setWidth(BOX_SIZE);
  object.setHeight(BOX_SIZE);
}

// Logs each click it is asked about, whether or not it takes it, and answers with `takesClicks`.
// The glow overrides only record the calls, so the look of a real appliance has to be tested with
// a real one.
class ProbeAppliance : public Appliance {
public:
  // The temporary RefPtr holds the node just until the base constructor has returned.
  explicit ProbeAppliance(const std::string &applianceName)
      : Appliance(RefPtr<Node>(new Node(applianceName, "Node")).get()) {}
  bool onClick() override {
    clickCalls.push_back(name);
    return takesClicks;
  }
  void glowOn() override { glowCalls.push_back(true); }
  void glowOff() override { glowCalls.push_back(false); }
  bool takesClicks = false;
  std::vector<bool> glowCalls;
};

class ProbeTable : public Table {
public:
  ProbeTable() : Table("TWO_PERSON_TABLE", false) {}
  bool onClick() override {
    clickCalls.push_back("table");
    return takesClicks;
  }
  bool takesClicks = false;
};

class ProbeObject : public RestaurantObject {
public:
  bool onClick() override {
    clickCalls.push_back("other");
    return takesClicks;
  }
  bool takesClicks = false;
};

// Counts the treat misses the kitchen posts.
class MissCounter : public ControllerListener {
public:
  // Subscribing needs a hub, so a counter is built after the set-up and must be destroyed before
  // the tear-down.
  MissCounter() { subscribe(MSG_TREAT_MISSED_OBJECT, count); }
  int32_t misses = 0;

private:
  static bool count(ControllerListener *self, ControllerListener *,
                    std::string) {
    ++static_cast<MissCounter *>(self)->misses;
    return false;
  }
};

constexpr int32_t AREA_X = 0;
constexpr int32_t AREA_Y = 0;
// The area includes its left and top edges and excludes the right and bottom ones: x runs from 0
// to 399 and y from 0 to 299, so 400 and 300 are already outside.
constexpr int32_t AREA_WIDTH = 400;
constexpr int32_t AREA_HEIGHT = 300;

class KitchenTest : public StaffFloor {
protected:
  void SetUp() override {
    StaffFloor::SetUp();
    // The area must be in the properties before the new kitchen is created below.
    Properties &properties = *Properties::instance();
    properties.setInteger("KITCHEN_X", AREA_X);
    properties.setInteger("KITCHEN_Y", AREA_Y);
    properties.setInteger("KITCHEN_WIDTH", AREA_WIDTH);
    properties.setInteger("KITCHEN_HEIGHT", AREA_HEIGHT);
    Kitchen::releaseInstance();
    Kitchen::create();
    clickCalls.clear();
  }

  Kitchen &kitchen() { return *Kitchen::instance(); }

  // The hub hands the click out, then the misses it caused.
  void click(int32_t x, int32_t y) {
    // The click message carries no position, so the hub must hold it before the message is posted.
    // Misses are posted while the click is being handled, which is why one frame is not enough to
    // count them.
    GameController::instance()->clickX = x;
    GameController::instance()->clickY = y;
    GameController::instance()->post(nullptr, MSG_CLICK);
    frame();
    frame();
  }

  void post(int32_t id) {
    GameController::instance()->post(nullptr, id);
    frame();
  }

  // The kitchen's list keeps the register alive after the local reference ends, so the returned
  // pointer is good only while the register stays in that list.
  Register *addRegister() {
    RefPtr<Register> cashRegister(new Register());
    cashRegister->name = Kitchen::REGISTER_NODE_NAME;
    cashRegister->workNode = 5;
    kitchen().others.push_back(cashRegister.get());
    return cashRegister.get();
  }
};

// `calls` names the objects that were asked, in order, including those that refused. `misses`
// counts posted treat misses, and `staffSent` tells whether the worker is walking after the click.
struct RouteCase {
  const char *name;
  bool treatMode;
  bool firstTakes;
  bool tableTakes;
  bool otherTakes;
  int32_t x;
  int32_t y;
  std::vector<std::string> calls;
  int32_t misses;
  bool staffSent;
};

TEST_F(KitchenTest, RoutesAClickToWhatLiesUnderIt) {
  // Taking a click means something different for each kind of object. An appliance does not end
  // it: the other appliance under the point is asked too, and the floor still sends the staff. In
  // treat mode that makes two misses, one for the appliance and one for the floor. A table or
  // another object that takes the click ends it and no staff go; in treat mode the other object
  // costs one miss and the table none.
  const std::vector<RouteCase> cases = {
      {"overlapping appliances both asked in order",
       false,
       true,
       false,
       false,
       40,
       40,
       {"FIRST", "SECOND"},
       0,
       true},
      {"an appliance taking a treat click misses twice",
       true,
       true,
       false,
       false,
       15,
       15,
       {"FIRST"},
       2,
       true},
      {"a table taking the click ends it silently",
       true,
       false,
       true,
       false,
       110,
       20,
       {"table"},
       0,
       false},
      {"a table not taking it goes on to the floor",
       true,
       false,
       false,
       false,
       110,
       20,
       {"table"},
       1,
       true},
      {"another object taking a treat click misses once",
       true,
       false,
       false,
       true,
       210,
       20,
       {"other"},
       1,
       false},
      {"another object taking a click ends it",
       false,
       false,
       false,
       true,
       210,
       20,
       {"other"},
       0,
       false},
      {"the floor inside the area",
       false,
       false,
       false,
       false,
       0,
       0,
       {},
       0,
       true},
      {"the area's right edge is outside",
       false,
       false,
       false,
       false,
       AREA_X + AREA_WIDTH,
       100,
       {},
       0,
       false},
      {"the area's bottom edge is outside",
       false,
       false,
       false,
       false,
       100,
       AREA_Y + AREA_HEIGHT,
       {},
       0,
       false},
      {"the last pixel of the area is inside",
       true,
       false,
       false,
       false,
       AREA_X + AREA_WIDTH - 1,
       AREA_Y + AREA_HEIGHT - 1,
       {},
       1,
       true},
  };
  for (const RouteCase &route : cases) {
    SCOPED_TRACE(route.name);
    // The framework has already set up the stage for the first case. Each later case takes it down
    // and builds it again, so that no worker, treat mode or click log carries over; the
    // framework's own tear-down then ends the last case.
    if (&route != &cases.front()) {
      TearDown();
      SetUp();
    }
    RefPtr<Worker> worker = hire();
    // Made idle by hand, so that any walking seen after the click was caused by the click.
    worker->state = Staff::IDLE;
    addRegister();
    RefPtr<ProbeAppliance> first(new ProbeAppliance("FIRST"));
    placeBox(*first, 10, 10);
    first->takesClicks = route.firstTakes;
    RefPtr<ProbeAppliance> second(new ProbeAppliance("SECOND"));
    placeBox(*second, 30, 30);
    RefPtr<ProbeTable> table(new ProbeTable());
    placeBox(*table, 100, 10);
    table->takesClicks = route.tableTakes;
    RefPtr<ProbeObject> other(new ProbeObject());
    placeBox(*other, 200, 10);
    other->takesClicks = route.otherTakes;
    kitchen().appliances = {first.get(), second.get()};
    kitchen().tables = {table.get()};
    // Appended rather than assigned, as the list already holds the register.
    kitchen().others.push_back(other.get());
    MissCounter counter;
    if (route.treatMode) {
      post(MSG_TREAT_TAKEN);
    }

    click(route.x, route.y);

    EXPECT_EQ(clickCalls, route.calls);
    EXPECT_EQ(counter.misses, route.misses);
    EXPECT_EQ(worker->walker.walking, route.staffSent);
  }
}

TEST_F(KitchenTest, AnUnknownApplianceClassMakesNothing) {
  RefPtr<Node> descriptions(new Node("appliance_descriptions", "Node"));
  // LAMP has a description, but of a class that is no appliance; MISSING has no description at
  // all. Each failure has to log exactly one line, which gives the two line breaks counted below.
  descriptions->add(new Node("LAMP", "Sprite"));
  Properties::instance()->setNode("appliance_descriptions", descriptions.get());
  testing::internal::CaptureStderr();
  EXPECT_EQ(kitchen().createAppliance("LAMP"), nullptr);
  EXPECT_EQ(kitchen().createAppliance("MISSING"), nullptr);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
  // A failed creation must leave nothing behind, neither in the kitchen's list nor on the floor
  // layer.
  EXPECT_TRUE(kitchen().appliances.empty());
  EXPECT_EQ(GameFlow::instance()->layers[Kitchen::FLOOR_LAYER]->getFirstChild(),
            nullptr);
}

TEST_F(KitchenTest, TheLookReachesAppliancesAndRegister) {
  RefPtr<ProbeAppliance> machine(new ProbeAppliance("MACHINE"));
  kitchen().appliances = {machine.get()};
  Register *cashRegister = addRegister();
  // Starts fully visible, so that there is something to fade out.
  cashRegister->glow->setAlpha(255);

  kitchen().setGlow(false);
  EXPECT_EQ(machine->glowCalls, std::vector<bool>{false});
  EXPECT_TRUE(cashRegister->suspended);
  EXPECT_TRUE(cashRegister->blocked);
  // The glow is not hidden at once: the change hangs one modifier on it, which does the fading as
  // frames pass.
  EXPECT_EQ(cashRegister->glow->getModifiers().size(), 1u);
  EXPECT_FALSE(kitchen().isGlowing());

  kitchen().setGlow(true);
  EXPECT_EQ(machine->glowCalls, (std::vector<bool>{false, true}));
  EXPECT_FALSE(cashRegister->suspended);
  EXPECT_FALSE(cashRegister->blocked);
  EXPECT_TRUE(kitchen().isGlowing());
  // Both looks fade the register's glow out.
  for (int32_t frames = 0; frames < 40; ++frames) {
    // Runs the modifiers of the glow node alone, so the rest of the stage does not advance during
    // the fade.
    GameNode::runModifiers(cashRegister->glow.get(), FRAME_MS);
  }
  EXPECT_EQ(cashRegister->glow->getAlpha(), 0);

  // Taking a treat switches the glow off and releasing it switches it on again, by the same path
  // as `setGlow`. The recorded calls add up over the whole test, so each switch adds exactly one
  // entry.
  post(MSG_TREAT_TAKEN);
  EXPECT_TRUE(kitchen().inTreatMode());
  EXPECT_FALSE(kitchen().isGlowing());
  EXPECT_TRUE(cashRegister->blocked);
  EXPECT_EQ(machine->glowCalls, (std::vector<bool>{false, true, false}));
  post(MSG_TREAT_RELEASED);
  EXPECT_FALSE(kitchen().inTreatMode());
  EXPECT_TRUE(kitchen().isGlowing());
  EXPECT_FALSE(cashRegister->blocked);
  EXPECT_EQ(machine->glowCalls, (std::vector<bool>{false, true, false, true}));
}

TEST_F(KitchenTest, TheLookWithoutARegister) {
  RefPtr<ProbeAppliance> machine(new ProbeAppliance("MACHINE"));
  kitchen().appliances = {machine.get()};
  // Finding no register must not stop the appliances from being switched. The glow is then turned
  // on by a direct call, with no release of the treat posted before it.
  post(MSG_TREAT_TAKEN);
  kitchen().setGlow(true);
  EXPECT_EQ(machine->glowCalls, (std::vector<bool>{false, true}));
  EXPECT_TRUE(kitchen().isGlowing());
}

TEST_F(KitchenTest, TheStandardLookSwitchesTheProductButtons) {
  // A real appliance, since the probe's glow overrides would leave the buttons alone.
  RefPtr<ManualAppliance> coffee = makeAppliance<ManualAppliance>("COFFEE");
  RefPtr<Button> button(new Button(0, 0, nullptr, nullptr, nullptr));
  GameNode::appendChild(coffee->productGroup, button.get());
  kitchen().appliances = {coffee.get()};
  kitchen().setGlow(false);
  EXPECT_FALSE(button->isEnabled());
  kitchen().setGlow(true);
  EXPECT_TRUE(button->isEnabled());
}

// A table type whose chairs alternate left and right.
void describeTable(const std::string &type, int32_t chairCount) {
  RefPtr<Node> description(new Node(type, "Node"));
  Vector *chairs = new Vector("Chairs");
  // Seat 0 stands at x 0 facing left, seat 1 at 10 facing right, seat 2 at 20 facing left. With a
  // count of zero the description still gets its list of chairs, only empty.
  for (int32_t seat = 0; seat < chairCount; ++seat) {
    Node *chair = new Node("Chair", "Node");
    chair->add(Value::makeInteger("x", seat * 10, false));
    chair->add(Value::makeInteger("y", 0, false));
    chair->add(Value::makeString("direction", seat % 2 == 0 ? "LEFT" : "RIGHT",
                                 false));
    chairs->add(chair);
  }
  description->add(chairs);
  Properties::instance()->setNode(type, description.get());
}

void moveTo(Table &table, int32_t x, int32_t y) {
  table.setX(x);
  table.setY(y);
}

class KitchenTablesTest : public KitchenTest {
protected:
  void SetUp() override {
    KitchenTest::SetUp();
    // The types have to be described before `createTable` is asked for them.
    describeTable("SIX_PERSON_TABLE", 6);
    describeTable("FOUR_PERSON_TABLE", 4);
    describeTable("TWO_PERSON_TABLE", 2);
    describeTable("NO_CHAIRS", 0);
  }
  // Tables of 4, 2 and 2 chairs, in that order.
  void setUpFourTwoTwo() {
    // The kitchen holds the tables and these pointers only borrow them, so they are of no use once
    // the kitchen is cleared.
    four = kitchen().createTable("FOUR_PERSON_TABLE", false);
    firstTwo = kitchen().createTable("TWO_PERSON_TABLE", false);
    secondTwo = kitchen().createTable("TWO_PERSON_TABLE", true);
  }
  Table *four = nullptr;
  Table *firstTwo = nullptr;
  Table *secondTwo = nullptr;
};

TEST_F(KitchenTablesTest, FindsATableForAGroup) {
  setUpFourTwoTwo();
  ASSERT_EQ(four->getChairCount(), 4);
  ASSERT_EQ(firstTwo->getChairCount(), 2);
  for (bool allowTaken : {false, true}) {
    SCOPED_TRACE(allowTaken);
    // The smallest table that is large enough wins, not the first in the list: two guests get a
    // two-person table although the one for four was made earlier. While all tables are free,
    // allowing taken ones changes nothing.
    EXPECT_EQ(kitchen().findTableForGroup(2, allowTaken), firstTwo);
    EXPECT_EQ(kitchen().findTableForGroup(3, allowTaken), four);
    EXPECT_EQ(kitchen().findTableForGroup(5, allowTaken), nullptr);
  }

  // A free table with trash only once no clean one fits.
  firstTwo->getChair(0)->plateState = 2;
  EXPECT_EQ(kitchen().findTableForGroup(2, false), secondTwo);
  // One occupied chair makes the whole table count as taken.
  secondTwo->getChair(1)->occupied = true;
  // Being clean matters more than a close fit: two guests go to the clean table for four before
  // the two-person table with trash.
  EXPECT_EQ(kitchen().findTableForGroup(2, false), four);
  four->getChair(0)->occupied = true;
  EXPECT_EQ(kitchen().findTableForGroup(2, false), firstTwo);

  // Taken tables only when allowed.
  firstTwo->getChair(0)->occupied = true;
  EXPECT_EQ(kitchen().findTableForGroup(2, false), nullptr);
  // Among taken tables the closest fit no longer decides, as the one for four wins over both
  // two-person tables. Size is measured by all chairs and not by the free ones, so four guests are
  // given this table although one of its chairs is occupied.
  EXPECT_EQ(kitchen().findTableForGroup(2, true), four);
  EXPECT_EQ(kitchen().findTableForGroup(4, true), four);
}

TEST_F(KitchenTablesTest, FindsTheNearestTable) {
  EXPECT_EQ(kitchen().findNearestTable(0, 0), nullptr);
  setUpFourTwoTwo();
  // This table is 150 away from the point asked about, farther than the other two.
  moveTo(*four, 100, 150);
  moveTo(*firstTwo, 0, 0);
  moveTo(*secondTwo, 200, 0);
  // 100 away from both two-person tables; the first wins the tie.
  EXPECT_EQ(kitchen().findNearestTable(100, 0), firstTwo);
  // Truncated distances: sqrt(5) and sqrt(8) both count as 2.
  moveTo(*four, 102, 1);
  EXPECT_EQ(kitchen().findNearestTable(100, 0), four);
  moveTo(*secondTwo, 98, 2);
  EXPECT_EQ(kitchen().findNearestTable(100, 0), four);

  // Without this the earlier tables, which are much nearer, would be found instead.
  kitchen().clear();
  Table *far = kitchen().createTable("TWO_PERSON_TABLE", false);
  // The search has an upper limit that is itself excluded: a table at a distance of 99999 is not
  // found, one at 99998 is.
  moveTo(*far, 99999, 0);
  EXPECT_EQ(kitchen().findNearestTable(0, 0), nullptr);
  moveTo(*far, 99998, 0);
  EXPECT_EQ(kitchen().findNearestTable(0, 0), far);
}

TEST_F(KitchenTablesTest, WaitingChairs) {
  // With no tables at all the answer is true, as no table breaks the condition, while the list of
  // waiting tables is empty.
  EXPECT_TRUE(kitchen().allTablesHaveWaitingChairs());
  EXPECT_TRUE(kitchen().tablesWithWaitingChairs().empty());
  setUpFourTwoTwo();
  EXPECT_FALSE(kitchen().allTablesHaveWaitingChairs());
  // A single waiting chair is enough to put its table on the list.
  firstTwo->getChair(1)->plateState = 2;
  EXPECT_EQ(kitchen().tablesWithWaitingChairs(),
            std::vector<Table *>{firstTwo});

  kitchen().setAllChairsWaiting();
  EXPECT_TRUE(kitchen().allTablesHaveWaitingChairs());
  EXPECT_EQ(kitchen().tablesWithWaitingChairs(),
            (std::vector<Table *>{four, firstTwo, secondTwo}));
  EXPECT_EQ(four->exclamation.getState(), 2);

  // A table without chairs never waits.
  kitchen().createTable("NO_CHAIRS", false);
  EXPECT_FALSE(kitchen().allTablesHaveWaitingChairs());
}

TEST_F(KitchenTablesTest, ObjectsEndInYOrder) {
  GameNode *floor = GameFlow::instance()->layers[Kitchen::FLOOR_LAYER].get();
  Register *cashRegister = kitchen().createRegister();
  Decoration *plant = kitchen().createDecoration("PLANT");
  Decoration *picture = kitchen().createDecoration("PICTURE");
  Table *upper = kitchen().createTable("TWO_PERSON_TABLE", false);
  Table *lower = kitchen().createTable("TWO_PERSON_TABLE", false);
  // The factories put each new object in front.
  EXPECT_EQ(floor->getFirstChild(), static_cast<GameNode *>(lower));

  // Placed in reverse y order; the plant and the picture share a y.
  lower->setPositionAndDepth(100, 400, 0);
  upper->setPositionAndDepth(100, 300, 0);
  plant->setPositionAndDepth(10, 200, 0);
  picture->setPositionAndDepth(20, 200, 0);
  cashRegister->setPositionAndDepth(10, 100, 0);
  std::vector<GameNode *> order;
  // The siblings run from the smallest y to the largest. Later ones are drawn over earlier ones,
  // which puts objects standing lower on the screen in front.
  for (GameNode *node = floor->getFirstChild(); node != nullptr;
       node = node->getNextSibling()) {
    order.push_back(node);
  }
  EXPECT_EQ(order, (std::vector<GameNode *>{cashRegister, plant, picture, upper,
                                            lower}));
  EXPECT_EQ(kitchen().findRegister(), cashRegister);
}

} // namespace

namespace {

constexpr uint32_t UPPER_PIXEL = 0xFF2040A0;
constexpr uint32_t LOWER_PIXEL = 0xFFA04020;
constexpr int32_t TABLE_SIDE = 40;
// The bottom row of a picture 40 pixels high, whose rows count from 0 to 39.
constexpr int32_t TABLE_FOOT = 39;

TEST(KitchenFloorTest, TheLowerTableIsDrawnOverTheUpperOne) {
  gui_test::ResourceScope resources;
  resources.add(
      "SECTION_LUNCHROOMDEFAULT", "TWO_PERSON_TABLE",
      gui_test::filledSurface(TABLE_SIDE, TABLE_SIDE, UPPER_PIXEL).get());
  resources.add(
      "SECTION_LUNCHROOMDEFAULT", "FOUR_PERSON_TABLE",
      gui_test::filledSurface(TABLE_SIDE, TABLE_SIDE, LOWER_PIXEL).get());
  // The floor layer belongs to the game flow, so the flow is created before the kitchen and
  // released after it.
  GameFlow::create();
  Kitchen::create();
  // Made lower first, so only the placing can put it in front.
  Table *lower = Kitchen::instance()->createTable("FOUR_PERSON_TABLE", false);
  Table *upper = Kitchen::instance()->createTable("TWO_PERSON_TABLE", false);
  // The lower picture covers rows 100 to 139 and the upper one rows 80 to 119, so they overlap
  // from 100 to 119.
  lower->setPositionAndDepth(60, 100, TABLE_FOOT);
  upper->setPositionAndDepth(60, 80, TABLE_FOOT);
  for (Table *table : {lower, upper}) {
    table->setAnimation(0, 0, false);
  }
  RefPtr<MemorySurface32> screen(new MemorySurface32(200, 200));
  RefPtr<Canvas> canvas = screen->createCanvas();
  GameNode *floor = GameFlow::instance()->layers[Kitchen::FLOOR_LAYER].get();
  RenderTask::renderWalk(canvas.get(), floor, floor);

  // Both pictures cover this pixel; the one standing lower wins.
  constexpr int32_t OVERLAP_Y = 110;
  // The mask drops the alpha byte, so only the colours are compared. Row 110 lies in both
  // pictures; row 90, checked next, lies above the lower one and must still show the upper table.
  EXPECT_EQ(gui_test::pixelAt(*screen, 60, OVERLAP_Y) & 0xFFFFFF,
            LOWER_PIXEL & 0xFFFFFF);
  EXPECT_EQ(gui_test::pixelAt(*screen, 60, OVERLAP_Y - 20) & 0xFFFFFF,
            UPPER_PIXEL & 0xFFFFFF);

  // The layer lets go of the tables first, while the kitchen and the game flow still exist.
  GameNode::releaseChildren(floor);
  Kitchen::releaseInstance();
  GameFlow::releaseInstance();
}

} // namespace
