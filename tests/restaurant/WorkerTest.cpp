/*
 * Puts hired workers on the fixture's restaurant floor and checks how they move through their
 * states as frames pass: walking in, waiting, working, serving and leaving. The tests queue tasks
 * with the manager or post the day's end to the game controller, then step frames singly or with
 * runUntil until a state is reached. State, speed, animation, current graph node and the walking
 * counter are compared along the way. The animation follows a state change one frame later, so
 * several checks run an extra frame() first.
 */
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OvenTask.h"
#include "game/restaurant/ServeTask.h"
#include "tests/restaurant/StaffFloor.h"

namespace {

using WorkerTest = StaffFloor;

TEST_F(WorkerTest, ADayFrameByFrame) {
  RefPtr<Worker> worker = hire();
  EXPECT_FALSE(worker->isVisible());
  EXPECT_EQ(worker->getCurrentAnimation(), 0);

  // Fades in and walks to the start node 150 px/s slower.
  frame();
  EXPECT_TRUE(worker->isVisible());
  EXPECT_EQ(worker->state, Staff::WALKING_IN);
  // He has 330 px/s once idle, so 330 - 150 = 180 while he walks in.
  EXPECT_FLOAT_EQ(worker->speed, 180.0f);
  frame();
  EXPECT_EQ(worker->getCurrentAnimation(), 4);
  EXPECT_LT(worker->getAlpha(), 255);
  int32_t walkFrames = runUntil([&] { return worker->state == Staff::IDLE; });
  EXPECT_EQ(worker->getAlpha(), 255);
  // 100 px at 180 px/s in 16 ms frames.
  EXPECT_NEAR(walkFrames + 2, 35, 2);
  // The counter goes up once per walked frame, not per pixel. Of the walkFrames + 2 frames so far,
  // the first only starts the walk and adds nothing.
  EXPECT_EQ(counters().distanceWalked, walkFrames + 1);
  EXPECT_FLOAT_EQ(worker->speed, 330.0f);
  EXPECT_EQ(worker->walker.currentNode->number, 2);
  frame();
  EXPECT_EQ(worker->getCurrentAnimation(), 0);
  int32_t walkedBefore = counters().distanceWalked;
  frame();
  EXPECT_EQ(counters().distanceWalked, walkedBefore);

  // A busy oven keeps him waiting.
  oven->inUse = true;
  // The task is handed out although the oven is taken. Five frames on he still holds at
  // TASK_GIVEN, and he sets off in the frame after inUse drops.
  manager().queueBake(oven.get());
  for (int i = 0; i < 5; ++i) {
    frame();
  }
  EXPECT_EQ(worker->state, Staff::TASK_GIVEN);
  oven->inUse = false;
  frame();
  EXPECT_EQ(worker->state, Staff::WALKING_TO_TASK);
  frame();
  EXPECT_EQ(worker->getCurrentAnimation(), 4);
  runUntil([&] { return worker->state == Staff::WORKING; });
  // inUse was false when he set off, so the true below comes from his own work. It must be false
  // again by the time he is idle.
  EXPECT_EQ(oven->state, AutoAppliance::BAKING);
  EXPECT_TRUE(oven->inUse);
  frame();
  EXPECT_EQ(worker->getCurrentAnimation(), 9);
  runUntil([&] { return worker->state == Staff::IDLE; });
  EXPECT_FALSE(oven->inUse);
  frame();
  EXPECT_FALSE(manager().hasTasks());

  // Serving walks with the tray while the trays hold something.
  placeReady("TEA");
  RefPtr<CountingCustomer> customer(new CountingCustomer());
  RefPtr<CustomerOrder> tea(new CustomerOrder());
  order(*customer, *tea, {"TEA"});
  ASSERT_TRUE(manager().queueServe(customer.get()));
  // Three frames take him from the queued task to a walk whose animation is set: 8 with the tray,
  // where the walk to the oven showed 4.
  frame();
  frame();
  frame();
  EXPECT_TRUE(worker->carryingTray);
  EXPECT_EQ(worker->getCurrentAnimation(), 8);
  runUntil([&] { return worker->state == Staff::IDLE; });
  EXPECT_EQ(worker->walker.currentNode->number, 6);
  EXPECT_TRUE(tea->products.empty());
  EXPECT_FALSE(customer->serveHighlight);

  // The jar walk: to the oven, then on to the jar.
  oven->state = AutoAppliance::READY;
  // The oven is made ready by hand, and its batch of 8 is the stock expected at the end.
  oven->quantityInABatch = 8;
  ASSERT_TRUE(
      manager().queueFillJars(oven.get(), "COOKYJAR", "", "ALLPRODUCTS"));
  runUntil([&] { return worker->state == Staff::WALKING_TO_SERVE; });
  EXPECT_EQ(worker->walker.currentNode->number, 3);
  // Node 3 is only the halfway stop. The oven is BEING_EMPTIED as he turns to the jar and IDLE
  // again once he has finished at node 4.
  EXPECT_EQ(oven->state, AutoAppliance::BEING_EMPTIED);
  frame();
  EXPECT_EQ(worker->getCurrentAnimation(), 2);
  runUntil([&] { return worker->state == Staff::IDLE; });
  EXPECT_EQ(worker->walker.currentNode->number, 4);
  EXPECT_EQ(cookies->stock, 8);
  EXPECT_EQ(oven->state, AutoAppliance::IDLE);

  // The day's end waits for the last task.
  oven->inUse = true;
  manager().queueBake(oven.get());
  // With a bake still queued the message must not send him off. It is posted again below when the
  // queue is empty, and one frame then turns him to LEAVING.
  GameController::instance()->post(nullptr, MSG_DAY_FINISHED);
  frame();
  frame();
  EXPECT_EQ(worker->state, Staff::TASK_GIVEN);
  oven->inUse = false;
  runUntil([&] { return !manager().hasTasks(); });
  GameController::instance()->post(nullptr, MSG_DAY_FINISHED);
  frame();
  EXPECT_EQ(worker->state, Staff::LEAVING);
  EXPECT_FLOAT_EQ(worker->speed, 180.0f);
  runUntil([&] { return worker->state == Staff::GONE; });
  EXPECT_EQ(worker->walker.currentNode->number, 1);
  // Reaching the entry node makes him GONE but does not yet close the store. By the time the staff
  // list is empty he has faded to alpha 0 and the store is closing.
  EXPECT_FALSE(GameFlow::instance()->storeClosing);
  runUntil([&] { return CustomerManager::instance()->staff.empty(); });
  EXPECT_EQ(worker->getAlpha(), 0);
  EXPECT_TRUE(GameFlow::instance()->storeClosing);
}

// Node 7 has no edge, so no path leads from it to the entry at node 1. He must still drop out of
// the staff list, or the store would stay open.
TEST_F(WorkerTest, LeavingWithNoEntrySpotWithinReachFadesOutWhereHeStands) {
  graph = WalkGraphBuilder()
              .node(1, 0, 300, "worker entry spot")
              .node(2, 100, 300, "worker start")
              .node(7, 400, 400, "worker only")
              .edge(1, 2)
              .build();
  RefPtr<Worker> worker = hire();
  // He is placed by hand instead of walking in, so his state and visibility have to be set here
  // too.
  worker->walker.arrive(7);
  worker->state = Staff::IDLE;
  worker->setVisible(true);
  GameController::instance()->post(nullptr, MSG_DAY_FINISHED);
  runUntil([&] { return CustomerManager::instance()->staff.empty(); });
  EXPECT_EQ(worker->walker.currentNode->number, 7);
  EXPECT_TRUE(GameFlow::instance()->storeClosing);
}

// The bake on a busy oven is still outstanding, which holds back an ordinary day's end, but
// tutorialDayOver lets one worker go regardless. The flag is down again after the message, and the
// second worker stays idle.
TEST_F(WorkerTest, TheTutorialsEndSendsTheFirstListenerHomeAtOnce) {
  RefPtr<Worker> first = hire();
  RefPtr<Worker> second = hire();
  for (Worker *worker : {first.get(), second.get()}) {
    worker->state = Staff::IDLE;
  }
  oven->inUse = true;
  manager().queueBake(oven.get());
  GameFlow::instance()->tutorialDayOver = true;
  GameController::instance()->post(nullptr, MSG_DAY_FINISHED);
  GameController::instance()->update(FRAME_MS);
  EXPECT_EQ(first->state, Staff::LEAVING);
  EXPECT_FLOAT_EQ(first->speed, 180.0f);
  EXPECT_EQ(second->state, Staff::IDLE);
  EXPECT_FALSE(GameFlow::instance()->tutorialDayOver);
}

// The counter's node depends on the task: 6 with a ServeTask, 3 with other work. The register goes
// by its workNode, and no target at all leads to node 1.
TEST_F(WorkerTest, WalkTargetsByObject) {
  RefPtr<CountingTable> table(new CountingTable());
  table->setX(480);
  table->setY(120);
  RefPtr<Register> cashRegister(new Register());
  cashRegister->workNode = 5;
  RefPtr<CountingCustomer> customer(new CountingCustomer());
  RefPtr<ServeTask> serve(new ServeTask(customer.get()));
  RefPtr<OvenTask> bake(new OvenTask(oven.get()));
  struct WalkCase {
    const char *name;
    RestaurantObject *target;
    WorkerTask *task;
    int32_t node;
  };
  const WalkCase cases[] = {
      {"counter, serving", counter.get(), serve.get(), 6},
      {"counter, other work", counter.get(), bake.get(), 3},
      {"table", table.get(), nullptr, 8},
      {"register", cashRegister.get(), nullptr, 5},
      {"jar", jar.get(), nullptr, 4},
      {"nothing", nullptr, nullptr, 1},
  };
  for (const WalkCase &walk : cases) {
    SCOPED_TRACE(walk.name);
    RefPtr<Worker> worker = hire();
    worker->state = Staff::IDLE;
    worker->task = walk.task;
    worker->walkTo(walk.target);
    // The walker is stepped directly, 16 px at a time, so the worker's own state handling takes no
    // part.
    while (worker->walker.walking) {
      worker->walker.step(FRAME_MS, 1000.0f);
    }
    EXPECT_EQ(worker->walker.currentNode->number, walk.node);
    worker->task = nullptr;
  }
}

// The rate is clamped to 1..1000 before it becomes a frame time of 1000 / rate ms: 0 counts as 1
// and gives 1000 ms, 5000 counts as 1000 and gives 1 ms. Unclamped, 0 would divide by zero and
// 5000 would round down to 0 ms.
TEST_F(WorkerTest, FrameRatesAreKeptBetweenOneAndAThousand) {
  struct RateCase {
    int32_t rate;
    int32_t frameTime;
  };
  for (RateCase rateCase :
       {RateCase{0, 1000}, RateCase{5000, 1}, RateCase{10, 100}}) {
    Properties::instance()->setInteger("FRAME_RATE_WORKER_WALK", rateCase.rate);
    RefPtr<Worker> worker = hire();
    worker->setAnimation(1, AnimatedSprite::ENDLESS, false);
    EXPECT_EQ(worker->getFrameTime(), rateCase.frameTime) << rateCase.rate;
  }
}

} // namespace
