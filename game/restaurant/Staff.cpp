/*
 * Carries a staff member through his day as a chain of states: he fades in and walks to a spot, is
 * given a task, walks to its object, works until the task's time is used up, and at the end walks
 * to an entry spot and fades out. The walker and the animations are inherited; the code here
 * starts walks and changes states, and the step functions expect repeated calls until the state
 * moves on. Day end and task reset arrive as messages, subscribed to in the constructor. Entering
 * and leaving lower the speed by a fixed amount, so each lowering has to start from the normal
 * speed.
 */
#include "game/restaurant/Staff.h"

#include "engine/core/Properties.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/CallbackModifier.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/BlenderAppliance.h"
#include "game/restaurant/BlenderTask.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNodeType.h"
#include "game/restaurant/ServeTask.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/WorkerTaskManager.h"

#include <algorithm>

const TypeRecord Staff::typeRecord{&Person::typeRecord};

namespace {
constexpr const char *COUNTER_NAME = "COUNTER";
constexpr int32_t FADE_MILLISECONDS = 150;
constexpr int32_t OPAQUE = 255;
constexpr int32_t TRANSPARENT = 0;
// A rate of 0 would divide by zero; above 1000 a frame would last 0 ms.
constexpr int32_t SLOWEST_FRAME_RATE = 1;
constexpr int32_t FASTEST_FRAME_RATE = 1000;
} // namespace

// The position of a strip in the table becomes its animation number, so the still strip must come
// first (STANDING_ANIMATION is 0) and the walking strips must match WALK_ANIMATIONS.
void Staff::addStrips(const std::string &entryName, const Strip *strips,
                      size_t count) {
  Properties *properties = Properties::instance();
  for (size_t i = 0; i < count; ++i) {
    int32_t rate = FIXED_FRAME_RATE;
    if (strips[i].rateName != nullptr) {
      // Without properties the rate counts as 0 and is raised to 1; a tuned 2000 is cut to 1000.
      rate = std::clamp(properties != nullptr
                            ? properties->getInteger(strips[i].rateName)
                            : 0,
                        SLOWEST_FRAME_RATE, FASTEST_FRAME_RATE);
    }
    addAnimation(findLoaded<Surface>(entryName + strips[i].suffix,
                                     GAME_PICTURES_SECTION),
                 strips[i].frames, rate, false);
  }
}

void Staff::showWalkAnimation(int32_t trayOffset) {
  int32_t facing = walker.facing();
  if (walker.walking) {
    setAnimation(WALK_ANIMATIONS[facing] + trayOffset, AnimatedSprite::ENDLESS,
                 false);
  } else if (facing != lastFacing) {
    setAnimation(STANDING_ANIMATION, 0, false);
    lastFacing = NO_FACING;
  }
}

void Staff::enter(int32_t type) {
  setVisible(true);
  setAlpha(TRANSPARENT);
  auto *fade = new AlphaFadeModifier(TRANSPARENT, OPAQUE, FADE_MILLISECONDS);
  fade->flags |= Modifier::BLOCKING;
  GameNode::addModifier(this, fade);
  state = WALKING_IN;
  walkToRandomNode(type);
  speed -= ENTER_AND_LEAVE_SLOWDOWN;
}

Staff::Staff(Abstract *description) : Person(description) {
  setVisible(false);
  subscribe(MSG_DAY_FINISHED, onDayFinished);
  subscribe(MSG_RESET_TASKS, onResetTasks);
}

void Staff::update(int32_t elapsedMilliseconds) {
  // Read before the base update, which may end the walk and clear the flag.
  bool wasWalking = walker.walking;
  Person::update(elapsedMilliseconds);
  // The step that arrives counts too, though it reports no distance.
  if (wasWalking && walker.lastStepDistance > 0.0f) {
    if (RestaurantState *restaurant = RestaurantState::instance()) {
      // Grows by one per update with a measured step, whatever the length of that step.
      ++restaurant->counters.distanceWalked;
    }
  }
}

void Staff::assignTask(WorkerTask *newTask) {
  // The blender hands its drinks to whoever last brought it a blend.
  if (isKindOf(newTask, &BlenderTask::typeRecord)) {
    if (auto *blender = asKindOf<BlenderAppliance>(newTask->target)) {
      blender->worker = this;
    }
  }
  // Task and worker point at each other from here on; releaseTask clears only the staff member's
  // side and deletes nothing, as the task manager owns the task.
  task = newTask;
  state = TASK_GIVEN;
  newTask->worker = this;
}

void Staff::releaseTask() {
  state = TASK_DONE;
  task = nullptr;
}

void Staff::walkTo(RestaurantObject *target) {
  if (target == nullptr) {
    return;
  }
  std::string name = target->getName();
  if (name == Table::NAME) {
    if (walker.graph == nullptr) {
      return;
    }
    // A table is approached at the clean spot nearest to the table's position, not to the staff
    // member's. Without a graph there is nothing to search, so he stays where he is.
    int32_t spot = walker.graph->nearestNodeOfType(
        target->getX(), target->getY(), NODE_TABLE_CLEAN_SPOT);
    walker.goTo(spot, TABLE_EXCLUDED_TYPES, true, getX(), getY());
    return;
  }
  // The record is compared by address, so only an exact ServeTask leads to the serve node; a class
  // derived from it would go to the work node like other tasks.
  bool serving = name == COUNTER_NAME && task != nullptr &&
                 task->getTypeRecord() == &ServeTask::typeRecord;
  walker.goTo(serving ? target->serveNode : target->workNode,
              COUNTER_EXCLUDED_TYPES, true, getX(), getY());
}

// Needs a task in hand, since it is read without a check. The state is set before finish runs, so
// a state that finish itself sets stays in force.
void Staff::stepWorking(int32_t animation) {
  setAnimation(animation, AnimatedSprite::ENDLESS, false);
  if (task->remaining <= 0) {
    state = TASK_DONE;
    task->finish();
  }
}

void Staff::walkToRandomNode(int32_t type) {
  PathNode *node =
      walker.graph != nullptr ? walker.graph->randomNodeOfType(type) : nullptr;
  // With no graph or no node of the type no new walk starts; stepLeaving has to cope with that, or
  // the staff member would never go.
  if (node != nullptr) {
    walker.goTo(node->number, NO_EXCLUDED_TYPES, true, getX(), getY());
  }
}

void Staff::walkHome() {
  // Taken before the new walk starts. Called in mid-walk, it leaves homeWalkStarted false, so if
  // that walk ends away from an entry spot, stepLeaving tries once more from a standstill; that
  // second try sets the flag, and he then fades out wherever he ends.
  bool wasWalking = walker.walking;
  walkToRandomNode(NODE_WORKER_ENTRY_SPOT);
  homeWalkStarted = !wasWalking;
}

bool Staff::standsOn(int32_t type) const {
  // Node types are bits, so a node of several types matches if it shares at least one bit with the
  // argument.
  return walker.currentNode != nullptr && (walker.currentNode->type & type);
}

void Staff::stepLeaving() {
  if (walker.walking) {
    return;
  }
  if (!standsOn(NODE_WORKER_ENTRY_SPOT) && !homeWalkStarted) {
    walkHome();
    return;
  }
  auto *fade = new AlphaFadeModifier(OPAQUE, TRANSPARENT, FADE_MILLISECONDS);
  fade->flags |= Modifier::BLOCKING;
  GameNode::addModifier(this, fade);
  // Added after the blocking fade, so that the removal waits until he is invisible.
  GameNode::addModifier(this, new CallbackModifier(this, onFadedOut));
  state = GONE;
}

void Staff::onFadedOut(void *context, GameNode *) {
  // Holds a reference of its own, because removePerson may drop the last other one while this
  // function still runs. The store check comes after the removal, so that he no longer counts as
  // present.
  RefPtr<Staff> staff(static_cast<Staff *>(context));
  if (CustomerManager *manager = CustomerManager::instance()) {
    manager->removePerson(staff.get());
  }
  if (GameFlow *flow = GameFlow::instance()) {
    flow->closeStoreIfEmpty();
  }
}

bool Staff::onDayFinished(ControllerListener *listener, ControllerListener *,
                          std::string) {
  auto *staff = static_cast<Staff *>(listener);
  GameFlow *flow = GameFlow::instance();
  bool tutorialEnded = flow != nullptr && flow->tutorialDayOver;
  if (!tutorialEnded) {
    WorkerTaskManager *manager = WorkerTaskManager::instance();
    // While tasks remain the message changes nothing, so the open work is done before anyone goes
    // home. The end of the tutorial day skips this test and sends him off at once.
    if (staff->state == LEAVING || staff->state == GONE ||
        (manager != nullptr && manager->hasTasks())) {
      return false;
    }
  } else {
    flow->tutorialDayOver = false;
  }
  // One still walking in is slowed already: slowed once more he would
  // crawl home, the cleaner even at a speed below nothing.
  if (staff->state == WALKING_IN) {
    // With a normal speed of 200 he enters at 50; lowering that again would give -100, while
    // starting from 200 gives 50.
    staff->speed = staff->normalSpeed;
  }
  staff->speed -= ENTER_AND_LEAVE_SLOWDOWN;
  staff->state = LEAVING;
  staff->walkHome();
  return false;
}

bool Staff::onResetTasks(ControllerListener *listener, ControllerListener *,
                         std::string) {
  // Only a task in hand is dropped: entering or leaving goes on.
  auto *staff = static_cast<Staff *>(listener);
  // Relies on the order of the State values: 3 to 7 are the task states, so WORKING (6) is
  // dropped, while WALKING_IN (1) and LEAVING (8) are kept.
  if (staff->state >= TASK_GIVEN && staff->state <= TASK_DONE) {
    staff->releaseTask();
  }
  return false;
}
