/*
 * Keeps a small restaurant busy, tears it down in mid-day, and checks that day records written
 * back to back are all kept. The fixture puts a guest description and a table description into the
 * shared Properties and writes the level file that refers to them by name. Each test then starts
 * its own scenario from that file, so descriptions, file name and level id have to agree. The
 * managers live no longer than the game: references to them end with leaveGame, after which the
 * instance pointers are what is checked.
 */
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/Register.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "tests/day/GameStage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace game_stage;

namespace {

// Also the id of the Node in the level text below; the two are kept equal by hand.
constexpr const char *LEVEL = "BUSYTEST";

// The worker's door and place, a counter queue, the street door and a
// table for two with a spot by each chair; counter customers and pairs
// keep coming through a long shift.
constexpr const char *BUSY_LEVEL = R"(<level><Node id="BUSYTEST">
  <Integer id="shift_duration" value="600000"/>
  <Integer id="people_come_in_start_delay" value="0"/>
  <Node id="default_customer_composition">
    <Vector id="customers_eat_out">
      <Node id="GUEST"><Integer id="frequency" value="1"/></Node>
    </Vector>
    <Vector id="customers_eat_in">
      <Node>
        <Integer id="frequency" value="1"/>
        <Vector id="customers"><Node id="GUEST"/><Node id="GUEST"/></Vector>
        <Integer id="items_min" value="1"/>
        <Integer id="items_max" value="2"/>
      </Node>
    </Vector>
  </Node>
  <Vector id="daysDescriptions">
    <Node>
      <Integer id="number" value="1"/>
      <Integer id="moneyTarget" value="50"/>
      <Double id="rate" value="0.2"/>
      <Vector id="SpawnPeriods">
        <Node>
          <Integer id="when" value="0"/>
          <Integer id="maxCounterCustomers" value="3"/>
          <Integer id="maxGroups" value="1"/>
        </Node>
      </Vector>
    </Node>
  </Vector>
  <Vector id="pathnodes">
    <Node type="worker entry spot" number="1" x="40" y="200"/>
    <Node type="worker start" number="3" x="300" y="200"/>
    <Node type="customer serve" number="8" x="645" y="225"/>
    <Node type="" number="10" x="40" y="340"/>
    <Node type="table clean spot" number="11" x="170" y="392"/>
    <Node type="" number="12" x="60" y="470"/>
    <Node type="table spot" number="13" x="56" y="420"/>
    <Node type="" number="14" x="250" y="480"/>
    <Node type="table spot" number="15" x="284" y="420"/>
    <Node type="" number="23" x="670" y="500"/>
    <Node type="customer start" number="25" x="640" y="590"/>
    <Node type="customer in" number="26" x="640" y="550"/>
    <Node type="customer out" number="27" x="700" y="550"/>
    <Node type="customer exit" number="28" x="700" y="590"/>
    <Node type="going to queue" number="29" x="645" y="400"/>
    <Node type="order queue front" number="30" x="610" y="270"/>
    <Node type="order queue place" number="31" x="610" y="310"/>
    <Node type="order queue back" number="32" x="610" y="350"/>
  </Vector>
  <Vector id="paths">
    <Node node1="1" node2="3"/><Node node1="3" node2="8"/>
    <Node node1="1" node2="10"/><Node node1="10" node2="11"/>
    <Node node1="10" node2="12"/><Node node1="12" node2="13"/>
    <Node node1="12" node2="14"/><Node node1="14" node2="15"/>
    <Node node1="14" node2="23"/><Node node1="25" node2="26"/>
    <Node node1="26" node2="23"/><Node node1="23" node2="27"/>
    <Node node1="27" node2="28"/><Node node1="23" node2="29"/>
    <Node node1="29" node2="32"/><Node node1="32" node2="31"/>
    <Node node1="31" node2="30"/>
  </Vector>
  <Vector id="tables">
    <Node type="TWO_PERSON_TABLE" achieved_idx="-" mats="false" x="170" y="430"/>
  </Vector>
</Node></level>)";

class GameFlowFaultTest : public GameStage {
protected:
  // The base SetUp goes first: people_descriptions is looked up right after it and used without a
  // null check.
  void SetUp() override {
    GameStage::SetUp();
    RefPtr<Node> people =
        Properties::instance()->findNode("people_descriptions");
    // GUEST is the id that the level's compositions and the test's addGroup call use; a new id
    // here has to be changed in those places too.
    RefPtr<Node> guest(new Node("GUEST", "Customer"));
    guest->add(Value::makeInteger("walk_speed", 500, false));
    people->add(guest.get());
    // A chair on each side of the table, over the table's spots.
    RefPtr<Node> table(new Node("TWO_PERSON_TABLE", "Node"));
    RefPtr<Vector> chairs(new Vector("Chairs"));
    // The chairs face each other: the one at x -97 looks RIGHT, the one at 53 looks LEFT.
    for (const auto &[x, direction] :
         {std::pair{-97, "RIGHT"}, std::pair{53, "LEFT"}}) {
      RefPtr<Node> chair(new Node("", "Node"));
      chair->add(Value::makeInteger("x", x, true));
      chair->add(Value::makeInteger("y", -134, true));
      chair->add(Value::makeString("direction", direction, true));
      chairs->add(chair.get());
    }
    table->add(chairs.get());
    // Stored under the type that the level's one tables entry carries, which ties the chairs to
    // that table.
    Properties::instance()->setNode("TWO_PERSON_TABLE", table.get());
    // The file name is built from mode and level together, so the tests have to start this level
    // as a Scenario.
    folder->write(levelFileName(GameMode::Scenario, LEVEL), BUSY_LEVEL);
  }
};

// The game is left while customers queue, sit, think about their orders
// and wait for them, and the worker has tasks in hand and queued: every
// object goes, the people before what they point into.
TEST_F(GameFlowFaultTest, LeavingMidDayWithEveryoneBusy) {
  startGame(GameMode::Scenario, LEVEL);
  ASSERT_NO_FATAL_FAILURE(beginDay());
  // This reference, like tasks and kitchen below, is good only until leaveGame; the checks after
  // that go back to instance().
  CustomerManager &people = *CustomerManager::instance();
  // A pair for the table, as the spawner brings one.
  ASSERT_NE(people.addGroup({"GUEST", "GUEST"}, 1, 2), nullptr);
  // Two is the size of the pair just added, but counter customers arrive on their own as well, so
  // the wait asks for at least two rather than exactly two.
  ASSERT_TRUE(runUntil([&people] { return people.customers.size() >= 2; }));
  // More play time lets the customers move on from the door, so that the game is left with them at
  // different stages.
  run(3000);
  WorkerTaskManager &tasks = *WorkerTaskManager::instance();
  Kitchen &kitchen = *Kitchen::instance();
  for (const RefPtr<RestaurantObject> &object : kitchen.others) {
    // The others list mixes kinds of object; asKindOf gives null for what is not a register, and
    // those are passed over.
    if (auto *cashRegister = asKindOf<Register>(object.get())) {
      tasks.queueRegister(cashRegister);
    }
  }
  // front() needs a table to be there; the level above has exactly one.
  tasks.queueCleanTable(kitchen.tables.front().get());
  // Each customer is queued for serving whatever their state, which gives the worker more tasks
  // than can be finished in the short run that follows.
  for (const RefPtr<Customer> &customer : people.customers) {
    tasks.queueServe(customer.get());
  }
  run(100);
  // These three guard the setup: without groups, customers and tasks still present, leaving the
  // game would pass without trying the teardown this test is for.
  EXPECT_FALSE(people.groups.empty());
  EXPECT_FALSE(people.customers.empty());
  EXPECT_TRUE(WorkerTaskManager::instance()->hasTasks());
  leaveGame();
  // The null instances show that the objects went. The order in which they went has no check of
  // its own; a wrong one could show only as a fault while leaveGame runs.
  EXPECT_EQ(GameFlow::instance(), nullptr);
  EXPECT_EQ(CustomerManager::instance(), nullptr);
  EXPECT_EQ(Kitchen::instance(), nullptr);
  EXPECT_EQ(OrderList::instance(), nullptr);
  EXPECT_EQ(WorkerTaskManager::instance(), nullptr);
  EXPECT_EQ(GameController::instance(), nullptr);
}

// Two days whose records are made in one millisecond keep both.
TEST_F(GameFlowFaultTest, TwoDaysEndingInOneMillisecondKeepBothRecords) {
  startGame(GameMode::Scenario, LEVEL);
  // The three calls follow one another with no frame between them, so their times can be equal.
  // The last two even share their argument. Records told apart by time alone would overwrite one
  // another and leave fewer than 3.
  GameFlow::instance()->writeDayInformation(true);
  GameFlow::instance()->writeDayInformation(false);
  GameFlow::instance()->writeDayInformation(false);
  EXPECT_EQ(game->session->count(), 3);
}

} // namespace
