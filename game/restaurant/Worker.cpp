/*
 * Moves the worker through a chain of states, one step for each update in which time has passed.
 * After walking in it idles until given a task, waits for the target to be free, walks there,
 * starts the task and works until done. A serving task can branch off through walkToServe and is
 * finished on arrival. Trays and task manager are looked up at each use and may be absent.
 */
#include "game/restaurant/Worker.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "game/day/GameFlow.h"
#include "game/restaurant/PathNodeType.h"
#include "game/restaurant/RestaurantObject.h"
#include "game/restaurant/ServeTask.h"
#include "game/restaurant/Trays.h"
#include "game/restaurant/WorkerTask.h"
#include "game/restaurant/WorkerTaskManager.h"

#include <iterator>

const TypeRecord Worker::typeRecord{&Staff::typeRecord};

namespace {
const ClassRegistration registration(Worker::CLASS_NAME,
                                     createDescribed<Worker>,
                                     &Worker::typeRecord);
// The tutorial's first step waits for the worker to be at work.
constexpr int32_t TUTORIAL_WORKER_IN = 0;
} // namespace

Worker::Worker(Abstract *description) : Staff(description) {
  // The order matters: the four tray walks follow the plain walks in the same sequence, so a
  // single offset turns one into the other.
  static constexpr Strip STRIPS[] = {
      {"_NEUTRAL", 1, nullptr},      {"_FRONT", 6, WALK_RATE},
      {"_BACK", 6, WALK_RATE},       {"_LEFT", 8, WALK_RATE},
      {"_RIGHT", 8, WALK_RATE},      {"_TRAY_FRONT", 6, WALK_RATE},
      {"_TRAY_BACK", 6, WALK_RATE},  {"_TRAY_LEFT", 8, WALK_RATE},
      {"_TRAY_RIGHT", 8, WALK_RATE}, {"_PREPARING", 4, WORK_RATE},
      {"_CHOP", 4, WORK_RATE},       {"_MOP", 4, WORK_RATE},
      {"_CLEAN", 4, WORK_RATE},      {"_BLEND", 4, WORK_RATE}};
  addStrips(asNode(description).name, STRIPS, std::size(STRIPS));
  setAnimation(STANDING_ANIMATION, 0, false);
}

void Worker::update(int32_t elapsedMilliseconds) {
  Staff::update(elapsedMilliseconds);
  updateClock += elapsedMilliseconds;
  if (updateClock > 0) {
    runState();
    updateClock = 0;
  }
}

void Worker::runState() {
  // The steps for these states use the task without testing it. If it has gone, the worker is idle
  // by the end of this same pass.
  if (state >= TASK_GIVEN && state <= WORKING && task == nullptr) {
    state = TASK_DONE;
  }
  switch (state) {
  case ENTERING:
    enter(NODE_WORKER_START);
    break;
  case WALKING_IN:
    stepWalkingIn();
    break;
  case IDLE:
    showWalkAnimation(0);
    break;
  case TASK_GIVEN:
    stepTaskGiven();
    break;
  case WALKING_TO_TASK:
    stepWalkingToTask();
    break;
  case WALKING_TO_SERVE:
    stepWalkingToServe();
    break;
  case WORKING:
    stepWorking(task->workAnimation());
    break;
  case TASK_DONE:
    state = IDLE;
    showWalkAnimation(0);
    break;
  case LEAVING:
    stepLeaving();
    showWalkAnimation(0);
    break;
  default:
    break;
  }
}

void Worker::stepWalkingIn() {
  if (!walker.walking) {
    state = IDLE;
    speed = normalSpeed;
    if (GameFlow *flow = GameFlow::instance()) {
      flow->showTutorialHint(TUTORIAL_WORKER_IN);
    }
  }
  showWalkAnimation(0);
}

void Worker::stepTaskGiven() {
  // While the target is in use the state stays, and the test is repeated at the next step.
  if (task->target == nullptr || !task->target->inUse) {
    state = WALKING_TO_TASK;
    Trays *trays = Trays::instance();
    // Compares the exact type, so a task derived from ServeTask would not count.
    carryingTray = task->getTypeRecord() == &ServeTask::typeRecord &&
                   trays != nullptr && trays->itemCount() > 0;
    walkTo(task->target);
  }
  showWalkAnimation(0);
}

void Worker::stepWalkingToTask() {
  if (!walker.walking) {
    task->start();
    // The start may have called walkToServe, whose state must not be overwritten.
    if (state != WALKING_TO_SERVE) {
      state = WORKING;
    }
  }
  showWalkAnimation(carryingTray ? TRAY_ANIMATION_OFFSET : 0);
}

void Worker::stepWalkingToServe() {
  if (!walker.walking) {
    // Set before finish is called, so that a state set in there is kept.
    state = TASK_DONE;
    task->finish();
  }
  showWalkAnimation(0);
}

void Worker::receiveProduct(const std::string &product) {
  if (Trays *trays = Trays::instance()) {
    trays->placeProduct(product);
  }
}

void Worker::serveCustomer(Customer *customer) {
  if (WorkerTaskManager *manager = WorkerTaskManager::instance()) {
    manager->serveFromTrays(customer);
  }
}

void Worker::walkToServe(RestaurantObject *target) {
  walkTo(target);
  state = WALKING_TO_SERVE;
}
