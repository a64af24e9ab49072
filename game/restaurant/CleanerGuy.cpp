/*
 * Drives the cleaner through his states, one step per update: he walks in, waits, takes a task,
 * walks to its target, works, and lingers before he strolls to a cleaner spot. WALKING_TO_TASK
 * serves both the walk to a task and that stroll, and the task pointer tells them apart when the
 * walk ends.
 */
#include "game/restaurant/CleanerGuy.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "game/restaurant/PathNodeType.h"
#include "game/restaurant/RestaurantObject.h"
#include "game/restaurant/WorkerTask.h"

#include <iterator>

const TypeRecord CleanerGuy::typeRecord{&Staff::typeRecord};

namespace {
const ClassRegistration registration(CleanerGuy::CLASS_NAME,
                                     createDescribed<CleanerGuy>,
                                     &CleanerGuy::typeRecord);

constexpr const char *HANGING_AROUND_TIME = "CLEANER_HANGING_AROUND_TIME";
} // namespace

CleanerGuy::CleanerGuy(Abstract *description) : Staff(description) {
  // The order of the strips gives the animation numbers, so a new strip belongs at the end.
  static constexpr Strip STRIPS[] = {
      {"_NEUTRAL", 1, nullptr}, {"_FRONT", 6, WALK_RATE},
      {"_BACK", 6, WALK_RATE},  {"_LEFT", 8, WALK_RATE},
      {"_RIGHT", 8, WALK_RATE}, {"_CLEAN", 4, WORK_RATE}};
  addStrips(asNode(description).name, STRIPS, std::size(STRIPS));
  setAnimation(STANDING_ANIMATION, 0, false);
}

void CleanerGuy::update(int32_t elapsedMilliseconds) {
  Staff::update(elapsedMilliseconds);
  updateClock += elapsedMilliseconds;
  runState(updateClock);
  updateClock = 0;
}

void CleanerGuy::runState(int32_t elapsedMilliseconds) {
  // The task can vanish between two updates, and the steps for TASK_GIVEN and WORKING use it
  // unchecked. Walking is left out because a stroll has no task; stepWalking handles null itself.
  if (state >= TASK_GIVEN && state <= WORKING && state != WALKING_TO_TASK &&
      task == nullptr) {
    state = TASK_DONE;
  }
  switch (state) {
  case ENTERING:
    enter(NODE_CLEANER_ONLY_SPOT);
    break;
  case WALKING_IN:
    stepWalkingIn();
    break;
  case IDLE:
    stepIdle(elapsedMilliseconds);
    break;
  case TASK_GIVEN:
    stepTaskGiven();
    break;
  case WALKING_TO_TASK:
    stepWalking();
    break;
  case WORKING:
    stepWorking(task->workPose());
    break;
  case TASK_DONE:
    stepTaskDone();
    break;
  case LEAVING:
    stepLeaving();
    showWalkAnimation(0);
    break;
  default:
    break;
  }
}

void CleanerGuy::stepWalkingIn() {
  // He counts as arrived at the first cleaner spot he reaches, also one he
  // only passes; a walk that ends elsewhere (no spot reachable) ends it too.
  if (standsOn(NODE_CLEANER_ONLY_SPOT) || !walker.walking) {
    state = IDLE;
    speed = normalSpeed;
  }
  showWalkAnimation(0);
}

void CleanerGuy::stepIdle(int32_t elapsedMilliseconds) {
  // The timer starts at 0, so the first idle step already takes it below 0 and sends him to a
  // cleaner spot. It then holds -1, which keeps this block from running until a task ends.
  if (hangTimer >= 0.0f) {
    hangTimer -= static_cast<float>(elapsedMilliseconds);
    if (hangTimer <= 0.0f) {
      hangTimer = NOT_LINGERING;
      // No task goes with this walk, so stepWalking returns him to IDLE at its end.
      state = WALKING_TO_TASK;
      walkToRandomNode(NODE_CLEANER_ONLY_SPOT);
    }
  }
  showWalkAnimation(0);
}

void CleanerGuy::stepTaskGiven() {
  // A task may come while he still walks: he sets off for it once that walk
  // has ended, or the walk's end would be taken for the task's.
  if (!walker.walking && (task->target == nullptr || !task->target->inUse)) {
    state = WALKING_TO_TASK;
    walkTo(task->target);
  }
  showWalkAnimation(0);
}

void CleanerGuy::stepWalking() {
  if (!walker.walking) {
    if (task != nullptr) {
      task->start();
      state = WORKING;
    } else {
      state = IDLE;
    }
  }
  showWalkAnimation(0);
}

void CleanerGuy::stepTaskDone() {
  state = IDLE;
  Properties *properties = Properties::instance();
  // The time runs down in stepIdle; 0 sends him off in the next update.
  hangTimer = static_cast<float>(
      properties != nullptr ? properties->getInteger(HANGING_AROUND_TIME) : 0);
  showWalkAnimation(0);
}
