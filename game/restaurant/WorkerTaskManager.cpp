/*
 * Moves every job through two lists. The queueing methods append to queued, update hands tasks to
 * idle staff and so into running, and a running task leaves once it is both done and out of time.
 * The lists hold plain pointers, each backed by one counted reference that enqueue takes and that
 * is given back when the task leaves the lists for good. The cancelling and asking methods search
 * the same two lists by exact task class. The tray methods pass products to a customer with an
 * order and remove what exceeds the orders.
 */
#include "game/restaurant/WorkerTaskManager.h"

#include "game/day/GameFlow.h"
#include "game/day/OneTimeHint.h"
#include "game/day/PlayEffect.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/AlwaysReadyAppliance.h"
#include "game/restaurant/AutoAppliance.h"
#include "game/restaurant/BlenderAppliance.h"
#include "game/restaurant/BlenderTask.h"
#include "game/restaurant/CleanStoveMessTask.h"
#include "game/restaurant/CleanTableTask.h"
#include "game/restaurant/CleanerGuy.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/FillJarTask.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/ManualAppliance.h"
#include "game/restaurant/ManualApplianceTask.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/OvenTask.h"
#include "game/restaurant/Register.h"
#include "game/restaurant/RegisterTask.h"
#include "game/restaurant/ServeTask.h"
#include "game/restaurant/StirSoupTask.h"
#include "game/restaurant/StoveTask.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/Trays.h"

#include <algorithm>

const TypeRecord WorkerTaskManager::typeRecord{&ControllerListener::typeRecord};

namespace {
RefPtr<WorkerTaskManager> manager;

constexpr const char *TRAY_FULL_SOUND = "SOUND_TRAY_FULL";
constexpr int32_t TRAY_FULL_HINT = 104;
constexpr const char *COOKIES = "COOKIES";
// The soups whose waiting tray places go with the stove tasks.
constexpr const char *SOUPS[] = {"TOMATO", "PUMPKIN"};

// Compares the records themselves, so a task of a derived class does not match. The static_casts
// to a task class in this file rest on this test.
bool isExactly(const WorkerTask *task, const TypeRecord *record) {
  return task->getTypeRecord() == record;
}

// The callers use customer->order without a further null check once this has returned true.
bool hasOrdered(const Customer *customer) {
  return customer != nullptr && customer->order != nullptr && customer->ordered;
}
} // namespace

void WorkerTaskManager::create() {
  manager = new WorkerTaskManager();
  GameFlow *flow = GameFlow::instance();
  if (flow != nullptr && flow->layers[0]) {
    GameNode::appendChild(flow->layers[0].get(), manager.get());
  }
}

WorkerTaskManager *WorkerTaskManager::instance() { return manager.get(); }

void WorkerTaskManager::releaseInstance() { manager = nullptr; }

WorkerTaskManager::WorkerTaskManager() {
  subscribe(MSG_RESET_TASKS, onResetTasks);
}

WorkerTaskManager::~WorkerTaskManager() {
  releaseAll(running);
  releaseAll(queued);
}

void WorkerTaskManager::releaseAll(std::vector<WorkerTask *> &tasks) {
  // The list is emptied before the first release, so anything that runs while a task is destroyed
  // sees an empty list and not pointers to tasks already gone.
  std::vector<WorkerTask *> dropped;
  dropped.swap(tasks);
  for (WorkerTask *task : dropped) {
    task->release();
  }
}

void WorkerTaskManager::clear() {
  releaseAll(queued);
  releaseAll(running);
}

bool WorkerTaskManager::onResetTasks(ControllerListener *listener,
                                     ControllerListener *, std::string) {
  // The handler is static and gets its receiver as a parameter. The cast holds because the
  // manager's constructor subscribes it for the manager itself.
  auto *self = static_cast<WorkerTaskManager *>(listener);
  releaseAll(self->running);
  releaseAll(self->queued);
  return false;
}

// Frames -------------------------------------------------------------------

void WorkerTaskManager::update(int32_t elapsedMilliseconds) {
  CustomerManager *people = CustomerManager::instance();
  // With a cleaner employed, table cleaning is kept for the cleaner and the other staff skip it;
  // without one, everybody takes whatever comes first.
  if (people != nullptr && people->cleaner != nullptr) {
    assignTasksWithCleaner();
  } else {
    assignTasks();
  }
  // The index advances only when nothing was erased, since erase moves the next task into place i.
  // Tasks assigned just above are already in the list and get their first tick in this same frame.
  for (size_t i = 0; i < running.size();) {
    WorkerTask *task = running[i];
    task->tick(elapsedMilliseconds);
    // Both conditions must hold. With 100 left and frames of 40, remaining goes 60, 20, -20, yet
    // the task stays until done is set as well; a task done early likewise waits for its time to
    // run out.
    if (task->done && task->remaining <= 0) {
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      discardSurplusProducts();
      // Erasing removed only the pointer. The reference is still ours and is given back last,
      // after the final use of the task.
      task->release();
    } else {
      ++i;
    }
  }
}

namespace {
// Staff are tried in list order, so an earlier member is preferred whenever several are idle. Null
// means that nobody is idle or that there are no people at all.
Staff *firstIdle(const CustomerManager *people) {
  if (people == nullptr) {
    return nullptr;
  }
  for (const RefPtr<Staff> &member : people->staff) {
    if (member->state == Staff::IDLE) {
      return member.get();
    }
  }
  return nullptr;
}
} // namespace

// The reference taken in enqueue moves along with the pointer, so the count is not touched here.
// Erasing shifts all later queued tasks down by one, which makes indices taken before the call
// stale; both callers in assignTasksWithCleaner stop their loop right after it.
void WorkerTaskManager::assign(size_t queuedIndex, Staff *staffMember) {
  WorkerTask *task = queued[queuedIndex];
  queued.erase(queued.begin() + static_cast<std::ptrdiff_t>(queuedIndex));
  staffMember->assignTask(task);
  running.push_back(task);
}

void WorkerTaskManager::assignTasks() {
  CustomerManager *people = CustomerManager::instance();
  while (!queued.empty()) {
    Staff *idle = firstIdle(people);
    // An idle member can still be walking, for instance after being sent to the register. The head
    // of the queue then waits for a later frame, which keeps tasks in their order of arrival.
    if (idle == nullptr || idle->walker.walking) {
      return;
    }
    assign(0, idle);
  }
}

void WorkerTaskManager::assignTasksWithCleaner() {
  CustomerManager *people = CustomerManager::instance();
  // Used without null checks: update calls this only after finding both the people and a cleaner.
  CleanerGuy *cleaner = people->cleaner.get();
  if (cleaner->state == Staff::IDLE) {
    // The cleaner gets the oldest table cleaning, at most one per frame, even if other kinds of
    // work were queued before it.
    for (size_t i = 0; i < queued.size(); ++i) {
      if (isExactly(queued[i], &CleanTableTask::typeRecord)) {
        assign(i, cleaner);
        break;
      }
    }
  }
  Staff *idle = firstIdle(people);
  if (idle == nullptr) {
    return;
  }
  // Finds the oldest task that is not a table cleaning. With a cleaning, a bake and a serving
  // queued and the cleaner busy, the bake goes out and the cleaning keeps its place at the front.
  // At most one task is handed out per call, so a second idle member gets work in a following
  // frame.
  for (size_t i = 0; i < queued.size(); ++i) {
    if (isExactly(queued[i], &CleanTableTask::typeRecord)) {
      continue;
    }
    if (!idle->walker.walking) {
      assign(i, idle);
    }
    return;
  }
}

// Queueing -----------------------------------------------------------------

namespace {
// Once the day is finished no customer is left to work for, and a task
// queued then would keep the staff in for ever: the kitchen takes none.
bool closedForTheDay() {
  const GameFlow *flow = GameFlow::instance();
  // Without a game flow the kitchen counts as open.
  return flow != nullptr && flow->dayFinishedHeard;
}
} // namespace

void WorkerTaskManager::enqueue(WorkerTask *task) {
  // This reference keeps the task alive while it is in either list. Its counterpart is the release
  // in update, releaseAll or cancelStoveTasks; a new way of removing tasks needs one too.
  task->addRef();
  queued.push_back(task);
}

bool WorkerTaskManager::holdsKind(const std::vector<WorkerTask *> &tasks,
                                  const TypeRecord *record) {
  return std::any_of(tasks.begin(), tasks.end(), [record](WorkerTask *task) {
    return isExactly(task, record);
  });
}

void WorkerTaskManager::useAppliance(Appliance *appliance, Product *product) {
  Trays *trays = Trays::instance();
  if (trays == nullptr || appliance == nullptr || product == nullptr ||
      closedForTheDay()) {
    return;
  }
  // Full trays refuse the click before the orders are looked at, so the sound also comes for
  // products that nobody wants.
  if (trays->itemCount() >= trays->getSize()) {
    playEffect(TRAY_FULL_SOUND);
    GameFlow *flow = GameFlow::instance();
    if (flow != nullptr && isOneTimeHintDue(TRAY_FULL_HINT)) {
      flow->showBlockingHint(TRAY_FULL_HINT);
    }
    return;
  }
  OrderList *orders = OrderList::instance();
  // Without an order list nothing is wanted, and the comparison below then drops every click.
  int32_t wanted = orders != nullptr ? orders->countProduct(product->name) : 0;
  // With two wanted and one counted on the trays, 2 <= 1 is false and the click goes through; with
  // two counted it is dropped without a sound. The check must come before reserve, which claims a
  // place for the very product being counted.
  if (wanted <= trays->countItems(product->name, true)) {
    return;
  }
  // These tests choose the class for each static_cast, and whatever answers none of them is taken
  // for an AutoAppliance. The first three kinds reserve a tray place at once, before anyone has
  // started on the task; an oven task is queued without a reservation and without the product.
  if (appliance->isManual()) {
    trays->reserve(product->name);
    enqueue(new ManualApplianceTask(static_cast<ManualAppliance *>(appliance),
                                    product));
  } else if (appliance->isAlwaysReady()) {
    trays->reserve(product->name);
    enqueue(
        new StoveTask(static_cast<AlwaysReadyAppliance *>(appliance), product));
  } else if (appliance->isBlender()) {
    trays->reserve(product->name);
    enqueue(
        new BlenderTask(static_cast<BlenderAppliance *>(appliance), product));
  } else {
    enqueue(new OvenTask(static_cast<AutoAppliance *>(appliance)));
  }
}

void WorkerTaskManager::queueBake(AutoAppliance *oven) {
  // Looks only at waiting tasks, so the next bake can be queued while one is already running.
  if (!closedForTheDay() && !holdsKind(queued, &OvenTask::typeRecord)) {
    enqueue(new OvenTask(oven));
  }
}

bool WorkerTaskManager::queueFillJars(AutoAppliance *oven,
                                      const std::string &firstJarName,
                                      const std::string &secondJarName,
                                      const std::string &productName) {
  // Stricter than queueBake: a filling that is already running also refuses a new one.
  if (closedForTheDay() || holdsKind(queued, &FillJarTask::typeRecord) ||
      holdsKind(running, &FillJarTask::typeRecord)) {
    return false;
  }
  Kitchen *kitchen = Kitchen::instance();
  Appliance *firstJar =
      kitchen != nullptr ? kitchen->findApplianceByName(firstJarName) : nullptr;
  Appliance *secondJar = kitchen != nullptr
                             ? kitchen->findApplianceByName(secondJarName)
                             : nullptr;
  // Without a kitchen both jars are handed to the task as null.
  enqueue(new FillJarTask(oven, firstJar, secondJar, productName));
  return true;
}

bool WorkerTaskManager::queueStir(AlwaysReadyAppliance *stove) {
  if (closedForTheDay() || isStirSoupTaskQueued()) {
    return false;
  }
  enqueue(new StirSoupTask(stove));
  return true;
}

bool WorkerTaskManager::queueCleanStoveMess(AlwaysReadyAppliance *stove) {
  if (closedForTheDay()) {
    return false;
  }
  enqueue(new CleanStoveMessTask(stove));
  return true;
}

bool WorkerTaskManager::queueCleanTable(Table *table) {
  if (closedForTheDay()) {
    return false;
  }
  // The task is built first because the duplicate test compares its target. If the table is
  // already being taken care of, the local reference destroys the task on return; otherwise the
  // one taken by enqueue keeps it alive.
  RefPtr<CleanTableTask> task(new CleanTableTask(table));
  if (isTableCleaningQueued(task.get())) {
    return false;
  }
  enqueue(task.get());
  return true;
}

bool WorkerTaskManager::queueServe(Customer *customer) {
  if (customer == nullptr || closedForTheDay()) {
    return false;
  }
  // Running servings are not searched, so a customer can be queued again while a staff member is
  // already on the way with an earlier one.
  for (WorkerTask *task : queued) {
    if (isExactly(task, &ServeTask::typeRecord) &&
        static_cast<ServeTask *>(task)->customer.get() == customer) {
      return false;
    }
  }
  // A staff member would have nowhere to walk: a counter customer in a
  // kitchen without a counter, or a table customer without a table.
  if (ServeTask::serveTarget(customer) == nullptr) {
    return false;
  }
  enqueue(new ServeTask(customer));
  // Customers in a group are queued like others but get no highlight of their own from here.
  if (!customer->inGroup) {
    customer->setServeHighlight(true);
  }
  return true;
}

bool WorkerTaskManager::queueRegister(Register *cashRegister) {
  if (cashRegister == nullptr || closedForTheDay() ||
      holdsKind(queued, &RegisterTask::typeRecord)) {
    return false;
  }
  enqueue(new RegisterTask(cashRegister));
  cashRegister->fadeGlow(true);
  return true;
}

// Questions and cancellations ------------------------------------------------

bool WorkerTaskManager::sendIdleStaffToRegister() {
  // Both lists must be empty, so one running task is enough to keep the idle staff where they are.
  // The result is false on every path and does not tell whether anyone was sent.
  if (hasTasks()) {
    return false;
  }
  Staff *idle = firstIdle(CustomerManager::instance());
  Kitchen *kitchen = Kitchen::instance();
  if (idle != nullptr && kitchen != nullptr) {
    idle->walkTo(kitchen->findRegister());
  }
  return false;
}

void WorkerTaskManager::cancelServeTasks(Customer *customer) {
  for (std::vector<WorkerTask *> *tasks : {&running, &queued}) {
    for (WorkerTask *task : *tasks) {
      if (isExactly(task, &ServeTask::typeRecord) &&
          static_cast<ServeTask *>(task)->customer.get() == customer) {
        // The task is only marked and stays in its list. It still leaves by the ordinary way
        // through update, so its staff member and its reference are not dealt with here.
        static_cast<ServeTask *>(task)->cancelled = true;
      }
    }
  }
}

void WorkerTaskManager::cancelStoveTasks() {
  std::vector<WorkerTask *> dropped;
  auto dropStoveTasks = [&dropped](std::vector<WorkerTask *> &tasks) {
    // A stable partition keeps the remaining tasks in their order of arrival and leaves the stove
    // tasks intact behind them. std::remove_if would not do, as it leaves unspecified values at
    // the end and the pointers still have to be released.
    auto kept =
        std::stable_partition(tasks.begin(), tasks.end(), [](WorkerTask *task) {
          return !isExactly(task, &StoveTask::typeRecord);
        });
    dropped.insert(dropped.end(), kept, tasks.end());
    tasks.erase(kept, tasks.end());
  };
  dropStoveTasks(queued);
  dropStoveTasks(running);
  for (WorkerTask *task : dropped) {
    // The staff member is freed only while still carrying this very task, so that a different job
    // taken on since then is not lost.
    if (task->worker != nullptr && task->worker->task == task) {
      task->worker->releaseTask();
    }
    // A started task marked its stove; the next stove task would wait for
    // that mark for ever.
    if (task->started) {
      task->target->inUse = false;
    }
    task->release();
  }
  if (Trays *trays = Trays::instance()) {
    for (const char *soup : SOUPS) {
      trays->removeWaiting(soup);
    }
  }
}

bool WorkerTaskManager::isStoveTaskQueued() const {
  return holdsKind(queued, &StoveTask::typeRecord) ||
         holdsKind(running, &StoveTask::typeRecord);
}

bool WorkerTaskManager::isCleanStoveMessTaskQueued() const {
  return holdsKind(queued, &CleanStoveMessTask::typeRecord) ||
         holdsKind(running, &CleanStoveMessTask::typeRecord);
}

bool WorkerTaskManager::isStirSoupTaskQueued() const {
  return holdsKind(queued, &StirSoupTask::typeRecord) ||
         holdsKind(running, &StirSoupTask::typeRecord);
}

bool WorkerTaskManager::isTableCleaningQueued(const WorkerTask *task) const {
  for (const std::vector<WorkerTask *> *tasks : {&queued, &running}) {
    for (const WorkerTask *other : *tasks) {
      // The task itself is skipped by its address, so the question works both for a task not yet
      // queued and for one already in a list.
      if (other != task && isExactly(other, &CleanTableTask::typeRecord) &&
          other->target == task->target) {
        return true;
      }
    }
  }
  return false;
}

std::vector<ServeTask *> WorkerTaskManager::serveTasks() const {
  // Waiting tasks come first, then running ones. The pointers carry no reference of their own, so
  // callers must not keep them beyond the time the tasks stay in the lists.
  std::vector<ServeTask *> found;
  for (const std::vector<WorkerTask *> *tasks : {&queued, &running}) {
    for (WorkerTask *task : *tasks) {
      if (isExactly(task, &ServeTask::typeRecord)) {
        found.push_back(static_cast<ServeTask *>(task));
      }
    }
  }
  return found;
}

std::vector<CleanTableTask *> WorkerTaskManager::cleanTasksForTable() const {
  std::vector<CleanTableTask *> found;
  for (const std::vector<WorkerTask *> *tasks : {&queued, &running}) {
    for (WorkerTask *task : *tasks) {
      // Besides the task class, the target must really be a table, so callers can treat it as one.
      if (isExactly(task, &CleanTableTask::typeRecord) &&
          task->target != nullptr &&
          isKindOf(static_cast<RefCounted *>(task->target),
                   &Table::typeRecord)) {
        found.push_back(static_cast<CleanTableTask *>(task));
      }
    }
  }
  return found;
}

// The trays ------------------------------------------------------------------

void WorkerTaskManager::serveFromTrays(Customer *customer) {
  OrderList *orderList = OrderList::instance();
  Trays *trays = Trays::instance();
  // With no placed order or no trays there is nothing to hand over: the visit breaks the streak,
  // and the trays are still cleared of surplus.
  if (!hasOrdered(customer) || trays == nullptr) {
    if (orderList != nullptr) {
      orderList->allInOnceStreak = 0;
    }
    discardSurplusProducts();
    return;
  }
  // The loop runs over a copy because serveItem changes the trays while it is under way.
  std::vector<TrayItem> items = trays->getItems();
  for (const TrayItem &item : items) {
    // Asked again for every item, so the order is not touched should serving the previous product
    // have ended it.
    if (!hasOrdered(customer)) {
      break;
    }
    if (item.waiting || item.leaving ||
        !customer->order->contains(item.product)) {
      continue;
    }
    RestaurantState *restaurant = RestaurantState::instance();
    if (item.product == COOKIES && restaurant != nullptr) {
      ++restaurant->counters.cookiesServed;
    }
    customer->order->serveProduct(item.product);
    trays->serveItem(item.product);
  }
  if (orderList == nullptr) {
    return;
  }
  if (hasOrdered(customer)) {
    // Only an order with nothing left to deliver can earn the bonus, and only for a customer
    // listed in allInOnceCustomers. An order still lacking products sets the streak back to 0.
    if (customer->order->products.empty()) {
      // Each bonus raises the streak, so copy the list it is read from.
      std::vector<Customer *> eligible = orderList->allInOnceCustomers;
      for (Customer *entry : eligible) {
        if (entry == customer) {
          customer->order->allInOnceBonus(customer);
        }
      }
    } else {
      orderList->allInOnceStreak = 0;
    }
    customer->refreshOrderBubble();
  } else {
    orderList->allInOnceStreak = 0;
  }
  // Comes last because the bonus above still reads this customer from the order list.
  orderList->removeCustomer(customer);
}

void WorkerTaskManager::discardSurplusProducts() {
  Trays *trays = Trays::instance();
  if (trays == nullptr) {
    return;
  }
  OrderList *orderList = OrderList::instance();
  std::vector<TrayItem> items = trays->getItems();
  for (const TrayItem &item : items) {
    int32_t wanted =
        orderList != nullptr ? orderList->countProduct(item.product) : 0;
    // Counted afresh for every item of the copied list, with at most one removal for each. Three
    // counted against two wanted removes one; two against two removes none. Without an order list
    // the wanted number is 0.
    if (trays->countItems(item.product, false) > wanted) {
      removeSurplusTrayItem(item.product);
    }
  }
}

void WorkerTaskManager::removeSurplusTrayItem(const std::string &product) {
  // Needs existing trays; discardSurplusProducts has checked for them before calling.
  Trays::instance()->removeOneReady(product);
}
