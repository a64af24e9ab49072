/*
 * Tests how the task manager queues requests, hands them to idle staff and drops them again. The
 * tests start from one idle worker, two soup stoves and an oven, call the queue methods and then
 * update(), and read the result from the queued and running lists, the staff's state and task, and
 * the trays. A task moves from queued to running in update() and leaves the running list in a
 * later update() once it is finished. Messages are posted to the GameController and delivered by
 * its own update(), so the two calls go together.
 */
#include "game/restaurant/CleanTableTask.h"
#include "game/restaurant/CleanerGuy.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OvenTask.h"
#include "game/restaurant/ServeTask.h"
#include "game/restaurant/StirSoupTask.h"
#include "game/restaurant/StoveTask.h"
#include "tests/restaurant/StaffStage.h"

namespace {

// The cleaner stays null until a test calls addCleaner(), so by default the worker is the one
// staff member registered here.
class WorkerTaskManagerTest : public StaffStage {
protected:
  void SetUp() override {
    StaffStage::SetUp();
    worker = new RecordingStaff();
    // Set by hand because the manager gives tasks to staff in the state IDLE.
    worker->state = Staff::IDLE;
    CustomerManager::instance()->addWorker(worker.get());
    stove = makeAppliance<AlwaysReadyAppliance>("SOUPSTOVE");
    secondStove = makeAppliance<AlwaysReadyAppliance>("SOUPSTOVE2");
    oven = makeAppliance<AutoAppliance>("OVEN");
    tomato = new CountingProduct("TOMATO", -1);
    stove->products.push_back(tomato);
  }

  // Kept out of SetUp() because a cleaner changes who gets what: with one registered, a table task
  // waits for the cleaner even while the worker is idle.
  void addCleaner() {
    RefPtr<Node> entry(new Node("CLEANERGUY", "Node"));
    cleaner = new CleanerGuy(entry.get());
    cleaner->state = Staff::IDLE;
    CustomerManager::instance()->addCleaner(cleaner.get());
  }

  RefPtr<RecordingStaff> worker;
  RefPtr<CleanerGuy> cleaner;
  RefPtr<AlwaysReadyAppliance> stove;
  RefPtr<AlwaysReadyAppliance> secondStove;
  RefPtr<AutoAppliance> oven;
  RefPtr<CountingProduct> tomato;
};

TEST_F(WorkerTaskManagerTest, TasksGoOutInQueueOrderToIdleStaff) {
  manager().queueBake(oven.get());
  manager().queueStir(stove.get());
  // With one idle worker and two tasks, the one queued first, the oven's, goes out and the stir
  // waits.
  manager().update(16);
  ASSERT_EQ(manager().getRunning().size(), 1u);
  EXPECT_EQ(worker->task, manager().getRunning()[0]);
  EXPECT_EQ(worker->state, Staff::TASK_GIVEN);
  EXPECT_EQ(manager().getRunning()[0]->worker, worker.get());
  EXPECT_EQ(manager().getQueued().size(), 1u);
  // The worker is now at TASK_GIVEN, no longer IDLE, so another update leaves the stir in the
  // queue.
  manager().update(16);
  EXPECT_EQ(manager().getQueued().size(), 1u);

  // The worker finishes; the task goes in the next update, and the second
  // one is handed out.
  WorkerTask *first = worker->task;
  // The pointer is taken beforehand because finish() sets the worker's task to null. finish() also
  // leaves the worker at TASK_DONE, so the test sets IDLE itself to make the worker available
  // again.
  first->start();
  first->finish();
  worker->state = Staff::IDLE;
  manager().update(16);
  ASSERT_EQ(manager().getRunning().size(), 1u);
  EXPECT_TRUE(isKindOf(manager().getRunning()[0], &StirSoupTask::typeRecord));
  EXPECT_TRUE(manager().getQueued().empty());
}

TEST_F(WorkerTaskManagerTest, WalkingIdleStaffGetNothingAndStopTheHandOut) {
  RefPtr<RecordingStaff> second(new RecordingStaff());
  second->state = Staff::IDLE;
  CustomerManager::instance()->addWorker(second.get());
  // The first worker is idle but still walking. The hand-out ends there and does not go on to the
  // second worker, who is idle and standing still.
  worker->walker.walking = true;
  manager().queueBake(oven.get());
  manager().update(16);
  EXPECT_EQ(manager().getQueued().size(), 1u);
  EXPECT_EQ(second->task, nullptr);
  worker->walker.walking = false;
  // Once the first worker stands still, the waiting task goes to that worker, so the order of
  // registration decides.
  manager().update(16);
  EXPECT_EQ(worker->task, manager().getRunning()[0]);
}

TEST_F(WorkerTaskManagerTest, TheCleanerTakesTheTablesAndTheWorkerTheRest) {
  RefPtr<CountingTable> table(new CountingTable());
  manager().queueCleanTable(table.get());
  manager().queueBake(oven.get());
  // Without a cleaner the worker takes the table first.
  manager().update(16);
  EXPECT_TRUE(isKindOf(worker->task, &CleanTableTask::typeRecord));
  // clear() empties the manager's lists; the worker is reset by hand so that the second half
  // starts from the same point as the first.
  manager().clear();
  worker->state = Staff::IDLE;
  worker->task = nullptr;

  addCleaner();
  // The cleaner is registered but busy. The table task is kept back for the cleaner, and it does
  // not block the queue: the worker passes over it and takes the oven task behind it, which leaves
  // one task queued.
  cleaner->state = Staff::WORKING;
  manager().queueCleanTable(table.get());
  manager().queueBake(oven.get());
  manager().update(16);
  EXPECT_TRUE(isKindOf(worker->task, &OvenTask::typeRecord));
  EXPECT_EQ(manager().getQueued().size(), 1u);
  cleaner->state = Staff::IDLE;
  manager().update(16);
  EXPECT_TRUE(isKindOf(cleaner->task, &CleanTableTask::typeRecord));
  EXPECT_TRUE(manager().getQueued().empty());
}

TEST_F(WorkerTaskManagerTest, DuplicateRequestsAreRefused) {
  RefPtr<CountingTable> table(new CountingTable());
  RefPtr<CountingTable> otherTable(new CountingTable());
  EXPECT_TRUE(manager().queueStir(stove.get()));
  EXPECT_FALSE(manager().queueStir(stove.get()));
  // A waiting stir task blocks one for another stove as well. Table tasks are compared by their
  // table: the same table is refused, another one is accepted, which makes two.
  EXPECT_FALSE(manager().queueStir(secondStove.get()));
  EXPECT_TRUE(manager().queueCleanTable(table.get()));
  EXPECT_FALSE(manager().queueCleanTable(table.get()));
  EXPECT_TRUE(manager().queueCleanTable(otherTable.get()));
  EXPECT_EQ(manager().cleanTasksForTable().size(), 2u);

  // A queued oven task refuses another; a running one does not.
  manager().queueBake(oven.get());
  // The return value is not looked at here, so the oven tasks in the queue are counted: two calls
  // must leave one.
  manager().queueBake(oven.get());
  size_t ovens = 0;
  for (WorkerTask *task : manager().getQueued()) {
    ovens += isKindOf(task, &OvenTask::typeRecord) ? 1 : 0;
  }
  EXPECT_EQ(ovens, 1u);
  EXPECT_TRUE(
      manager().queueFillJars(oven.get(), "COOKYJAR", "", "ALLPRODUCTS"));
  EXPECT_FALSE(
      manager().queueFillJars(oven.get(), "COOKYJAR", "", "ALLPRODUCTS"));
  // The stir task queued above for the same stove does not count as cleaning its mess, nor does it
  // stop the cleaning from being queued.
  EXPECT_FALSE(manager().isCleanStoveMessTaskQueued());
  EXPECT_TRUE(manager().queueCleanStoveMess(stove.get()));
  EXPECT_TRUE(manager().isCleanStoveMessTaskQueued());
}

TEST_F(WorkerTaskManagerTest, ServeRequests) {
  RefPtr<CountingCustomer> customer(new CountingCustomer());
  // A counter customer with no counter in the kitchen: nowhere to walk.
  EXPECT_FALSE(manager().queueServe(customer.get()));
  // A refused request must leave the highlight off, because it is a finished serve task that turns
  // it off again.
  EXPECT_FALSE(customer->serveHighlight);
  RefPtr<ManualAppliance> counter = makeAppliance<ManualAppliance>("COUNTER");
  Kitchen::instance()->appliances.push_back(counter);
  EXPECT_TRUE(manager().queueServe(customer.get()));
  EXPECT_TRUE(customer->serveHighlight);
  EXPECT_FALSE(manager().queueServe(customer.get()));
  manager().update(16);
  // Running, it no longer blocks a second one.
  EXPECT_TRUE(manager().queueServe(customer.get()));
  // serveTasks() covers both lists: one task is running and one is queued.
  EXPECT_EQ(manager().serveTasks().size(), 2u);

  // Cancelling marks the tasks and leaves them in their lists, so the count stays at 2. A
  // cancelled task can still be finished, which frees its staff member without serving.
  manager().cancelServeTasks(customer.get());
  for (ServeTask *task : manager().serveTasks()) {
    EXPECT_TRUE(task->cancelled);
  }
  EXPECT_EQ(manager().serveTasks().size(), 2u);
}

TEST_F(WorkerTaskManagerTest, TheRegister) {
  RefPtr<Register> cashRegister(new Register());
  EXPECT_TRUE(manager().queueRegister(cashRegister.get()));
  // The flag lives on the register itself, and the register task's finish() clears it.
  EXPECT_TRUE(cashRegister->taskQueued);
  EXPECT_EQ(cashRegister->glow->getModifiers().size(), 1u);
  EXPECT_FALSE(manager().queueRegister(cashRegister.get()));

  // A floor click sends idle staff to the register only with no task at all.
  Kitchen::instance()->others.push_back(cashRegister.get());
  // The register task from above is still waiting, so the call is refused although the worker is
  // idle and the register is in the kitchen.
  EXPECT_FALSE(manager().sendIdleStaffToRegister());
  EXPECT_EQ(worker->state, Staff::IDLE);
}

TEST_F(WorkerTaskManagerTest, UsingAnApplianceReservesOnlyWhatTheOrdersWant) {
  RefPtr<ManualAppliance> coffee = makeAppliance<ManualAppliance>("COFFEE");
  RefPtr<CountingProduct> latte(new CountingProduct("LATE", -1));
  coffee->products.push_back(latte);
  RefPtr<CountingCustomer> first(new CountingCustomer());
  RefPtr<CountingCustomer> second(new CountingCustomer());
  RefPtr<CustomerOrder> firstOrder(new CustomerOrder());
  RefPtr<CustomerOrder> secondOrder(new CustomerOrder());
  order(*first, *firstOrder, {"LATE"});
  order(*second, *secondOrder, {"LATE"});
  // Two orders want LATE and one is ready on the trays, so one more is needed.
  placeReady("LATE");

  manager().useAppliance(coffee.get(), latte.get());
  EXPECT_EQ(manager().getQueued().size(), 1u);
  // With true, countItems() counts reserved places as well as ready products: 1 ready plus 1
  // reserved makes 2, as many as the orders want. The second call below therefore adds no task.
  EXPECT_EQ(trays().countItems("LATE", true), 2);
  manager().useAppliance(coffee.get(), latte.get());
  EXPECT_EQ(manager().getQueued().size(), 1u);

  // An oven gets its task but no waiting place.
  RefPtr<CountingProduct> cookies(new CountingProduct("COOKIES", 0));
  oven->products.push_back(cookies);
  RefPtr<CustomerOrder> cookieOrder(new CustomerOrder());
  RefPtr<CountingCustomer> third(new CountingCustomer());
  order(*third, *cookieOrder, {"COOKIES"});
  manager().useAppliance(oven.get(), cookies.get());
  // The coffee task is still queued, so the oven task makes two.
  EXPECT_EQ(manager().getQueued().size(), 2u);
  EXPECT_EQ(trays().countItems("COOKIES", true), 0);

  // Full trays refuse everything.
  while (trays().itemCount() < trays().getSize()) {
    trays().reserve("TOMATO");
  }
  manager().useAppliance(coffee.get(), latte.get());
  EXPECT_EQ(manager().getQueued().size(), 2u);
}

// Once the day is finished no customer is left: a task asked for then
// would keep the staff from going home, so none is taken, and the tasks
// already queued stay.
TEST_F(WorkerTaskManagerTest, AFinishedDayTakesNoNewTask) {
  RefPtr<ManualAppliance> counter = makeAppliance<ManualAppliance>("COUNTER");
  Kitchen::instance()->appliances.push_back(counter);
  RefPtr<CountingCustomer> customer(new CountingCustomer());
  RefPtr<CustomerOrder> soup(new CustomerOrder());
  // The counter and the order are in place so that a serve request and a use of the soup stove
  // would otherwise be accepted. The refusals below then come from the finished day.
  order(*customer, *soup, {"TOMATO"});
  EXPECT_TRUE(manager().queueStir(stove.get()));
  // update(0) delivers the posted message. The test stops if GameFlow has not heard it, since the
  // refusals would prove nothing on a day that is still running.
  GameController::instance()->post(nullptr, MSG_DAY_FINISHED);
  GameController::instance()->update(0);
  ASSERT_TRUE(GameFlow::instance()->dayFinishedHeard);
  const size_t queuedBefore = manager().getQueued().size();

  RefPtr<CountingTable> table(new CountingTable());
  RefPtr<Register> cashRegister(new Register());
  EXPECT_FALSE(manager().queueServe(customer.get()));
  EXPECT_FALSE(manager().queueCleanTable(table.get()));
  EXPECT_FALSE(manager().queueRegister(cashRegister.get()));
  EXPECT_FALSE(manager().queueCleanStoveMess(secondStove.get()));
  EXPECT_FALSE(
      manager().queueFillJars(oven.get(), "COOKYJAR", "", "ALLPRODUCTS"));
  manager().queueBake(oven.get());
  manager().useAppliance(stove.get(), tomato.get());
  // Queued and running tasks are added up, so the comparison holds even if the waiting stir has
  // been handed to the worker in the meantime. This also covers the two calls above, whose results
  // are not checked directly.
  EXPECT_EQ(manager().getQueued().size() + manager().getRunning().size(),
            queuedBefore);
  EXPECT_EQ(trays().countItems("TOMATO", true), 0);
  EXPECT_FALSE(customer->serveHighlight);
}

TEST_F(WorkerTaskManagerTest, CancellingStoveTasksFreesStoveStaffAndPlaces) {
  RefPtr<CountingProduct> pumpkin(new CountingProduct("PUMPKIN", -1));
  RefPtr<CountingCustomer> customer(new CountingCustomer());
  RefPtr<CustomerOrder> soups(new CustomerOrder());
  order(*customer, *soups, {"TOMATO", "PUMPKIN", "PUMPKIN"});
  manager().useAppliance(stove.get(), tomato.get());
  manager().update(16);
  // The running task has started at its stove.
  worker->task->start();
  EXPECT_TRUE(stove->inUse);
  // The worker is busy, so this task stays queued. One stove task is now running and one is
  // waiting, each at a different stove.
  manager().useAppliance(secondStove.get(), pumpkin.get());
  // A place reserved by hand, without a call to useAppliance(), has to go as well: the trays must
  // be empty at the end.
  trays().reserve("PUMPKIN");
  EXPECT_TRUE(manager().isStoveTaskQueued());

  // The change on the first stove cancels the stove tasks of both stoves, running and queued. It
  // works at once, with no update() in between. The running task never reaches finish(), so the
  // cancelling itself has to release the stove, free the worker and give back the reserved places.
  stove->setSoupState(AlwaysReadyAppliance::NEEDS_STIRRING);
  EXPECT_FALSE(manager().isStoveTaskQueued());
  EXPECT_TRUE(manager().getQueued().empty());
  EXPECT_TRUE(manager().getRunning().empty());
  EXPECT_EQ(worker->state, Staff::TASK_DONE);
  EXPECT_EQ(worker->task, nullptr);
  EXPECT_FALSE(stove->inUse);
  EXPECT_EQ(trays().itemCount(), 0);
}

TEST_F(WorkerTaskManagerTest, SurplusProductsLeaveInOnePass) {
  RefPtr<CountingCustomer> customer(new CountingCustomer());
  RefPtr<CustomerOrder> cookieOrder(new CustomerOrder());
  order(*customer, *cookieOrder, {"COOKIES"});
  for (int i = 0; i < 3; ++i) {
    placeReady("COOKIES");
  }
  trays().reserve("COOKIES");
  // Three cookies are ready and one is ordered, so two must leave in this single call. The
  // reserved place is untouched: 1 ready plus 1 reserved gives the 2 counted below.
  manager().discardSurplusProducts();
  EXPECT_EQ(trays().countItems("COOKIES", false), 1);
  // Waiting places stay.
  EXPECT_EQ(trays().countItems("COOKIES", true), 2);
}

TEST_F(WorkerTaskManagerTest, ServingFromTheTraysAndTheAllInOnceStreak) {
  // A customer served in full earns this bonus times the new length of the streak. From a streak
  // of 1, the first customer raises it to 2 and earns 2 * 10 = 20, the second raises it to 3 and
  // earns 30.
  Properties::instance()->setInteger("ORDER_ALL_IN_ONCE_BONUS", 10);
  OrderList &orders = *OrderList::instance();
  RefPtr<CountingCustomer> first(new CountingCustomer());
  RefPtr<CountingCustomer> second(new CountingCustomer());
  RefPtr<CountingCustomer> third(new CountingCustomer());
  RefPtr<CustomerOrder> firstOrder(new CustomerOrder());
  RefPtr<CustomerOrder> secondOrder(new CustomerOrder());
  RefPtr<CustomerOrder> thirdOrder(new CustomerOrder());
  order(*first, *firstOrder, {"COOKIES", "TEA"});
  order(*second, *secondOrder, {"TEA"});
  order(*third, *thirdOrder, {"TEA", "PIE"});
  // Whoever is in this list can still earn the bonus.
  orders.allInOnceCustomers = {first.get(), second.get(), third.get()};
  placeReady("COOKIES");
  placeReady("TEA");
  placeReady("TEA");
  placeReady("TEA");
  orders.allInOnceStreak = 1;

  // The trays hold one COOKIES and three TEA. This customer takes one of each, the next one takes
  // a TEA, and the last TEA is left for the third.
  manager().serveFromTrays(first.get());
  EXPECT_TRUE(firstOrder->products.empty());
  EXPECT_EQ(counters().cookiesServed, 1);
  EXPECT_EQ(first->awarded, std::vector<int32_t>{20});
  EXPECT_EQ(orders.allInOnceStreak, 2);
  EXPECT_EQ(first->bubbleRefreshed, 1);

  manager().serveFromTrays(second.get());
  EXPECT_EQ(second->awarded, std::vector<int32_t>{30});
  EXPECT_EQ(orders.allInOnceStreak, 3);

  // A partial serve resets the streak and the customer's chance of a bonus.
  manager().serveFromTrays(third.get());
  // TEA is served and PIE is not on the trays, so the order keeps PIE. The list being empty shows
  // that the two customers served in full have left it too.
  EXPECT_EQ(thirdOrder->products, std::vector<std::string>{"PIE"});
  EXPECT_EQ(orders.allInOnceStreak, 0);
  EXPECT_TRUE(orders.allInOnceCustomers.empty());

  // A customer who has not ordered only resets the streak.
  orders.allInOnceStreak = 4;
  third->ordered = false;
  manager().serveFromTrays(third.get());
  EXPECT_EQ(orders.allInOnceStreak, 0);
  // A null customer is accepted; the streak was already 0 and stays there.
  manager().serveFromTrays(nullptr);
  EXPECT_EQ(orders.allInOnceStreak, 0);
}

TEST_F(WorkerTaskManagerTest, ResetTasksDropsEveryTaskAndFreesStaff) {
  addCleaner();
  RefPtr<CountingTable> table(new CountingTable());
  manager().queueCleanTable(table.get());
  manager().queueBake(oven.get());
  manager().queueStir(stove.get());
  manager().update(16);
  // The cleaner has the table and the worker the oven, while the stir is still queued, so the
  // reset meets both running and waiting tasks.
  EXPECT_EQ(manager().getRunning().size(), 2u);
  EXPECT_NE(cleaner->task, nullptr);
  GameController::instance()->post(nullptr, MSG_RESET_TASKS);
  GameController::instance()->update(16);
  EXPECT_FALSE(manager().hasTasks());
  // The casts give the list one element type, since the worker and the cleaner are of different
  // classes. Both end at TASK_DONE, as after a finished task, and not at IDLE.
  for (Staff *member : {static_cast<Staff *>(worker.get()),
                        static_cast<Staff *>(cleaner.get())}) {
    EXPECT_EQ(member->task, nullptr);
    EXPECT_EQ(member->state, Staff::TASK_DONE);
  }
}

} // namespace
