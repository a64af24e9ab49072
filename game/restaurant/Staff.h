#pragma once

#include "game/restaurant/Person.h"

#include <cstddef>
#include <cstdint>
#include <string>

class Customer;
class RestaurantObject;
class WorkerTask;

// The restaurant's own people: the task manager hands them work through
// their activity state, they walk to the task's object, and at the end of
// the day they walk home.
class Staff : public Person {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  enum State : int32_t {
    ENTERING = 0,
    WALKING_IN = 1,
    IDLE = 2,
    TASK_GIVEN = 3,
    WALKING_TO_TASK = 4,
    WALKING_TO_SERVE = 5,
    WORKING = 6,
    TASK_DONE = 7,
    LEAVING = 8,
    GONE = 9,
  };

  // Entering and leaving are this much slower than the walk speed.
  static constexpr float ENTER_AND_LEAVE_SLOWDOWN = 150.0f;
  // Walk-graph types the counter walk and the table walk stay off.
  static constexpr int32_t COUNTER_EXCLUDED_TYPES = 619;
  static constexpr int32_t TABLE_EXCLUDED_TYPES = 32884;
  static constexpr int32_t NO_EXCLUDED_TYPES = 0;

  explicit Staff(Abstract *description);

  void update(int32_t elapsedMilliseconds) override;

  // Only for idle staff; called by the task manager.
  void assignTask(WorkerTask *newTask);
  // The task is over: state TASK_DONE and no task.
  void releaseTask();
  // To the place of an object: the counter's serve or work node, the
  // nearest clean spot of a table, any other object's work node.
  void walkTo(RestaurantObject *target);

  virtual void receiveProduct(const std::string &product) { (void)product; }
  virtual void serveCustomer(Customer *customer) { (void)customer; }
  virtual void walkToServe(RestaurantObject *target) { (void)target; }

  int32_t state = ENTERING;
  // Owned by the task manager; null whenever no task is carried.
  WorkerTask *task = nullptr;
  bool carryingTray = false;
  // Elapsed time not yet handed to the state handler.
  int32_t updateClock = 0;
  int32_t lastFacing = NO_FACING;

protected:
  // One animation strip of the staff member's table.
  struct Strip {
    const char *suffix;
    int32_t frames;
    // The tuning number of its frame rate; null for FIXED_FRAME_RATE.
    const char *rateName;
  };
  static constexpr int32_t FIXED_FRAME_RATE = 25;
  // The staff's walking and working strips play at these tuning numbers.
  static constexpr const char *WALK_RATE = "FRAME_RATE_WORKER_WALK";
  static constexpr const char *WORK_RATE = "FRAME_RATE_WORKER_WORK";
  // The facing cache's value for none.
  static constexpr int32_t NO_FACING = 5;
  // The walk animation for each facing; the worker's tray strips follow at
  // TRAY_ANIMATION_OFFSET.
  static constexpr int32_t WALK_ANIMATIONS[] = {2, 3, 4, 1};
  static constexpr int32_t STANDING_ANIMATION = 0;

  // Images "<entry name><suffix>" of the resource section, in table order.
  void addStrips(const std::string &entryName, const Strip *strips,
                 size_t count);
  // While walking the strip of the walker's facing, standing the still one.
  void showWalkAnimation(int32_t trayOffset);
  // Fades in and walks, slowed down, to a random node of the type.
  void enter(int32_t type);
  // Works with the animation until the task's time is used up.
  void stepWorking(int32_t animation);

  static bool onDayFinished(ControllerListener *listener,
                            ControllerListener *sender, std::string name);
  static bool onResetTasks(ControllerListener *listener,
                           ControllerListener *sender, std::string name);

  // Walks to a random node of the type, around the counter's queue places.
  void walkToRandomNode(int32_t type);
  void walkHome();
  bool standsOn(int32_t type) const;
  // Leaving: at an entry spot, or once the walk home has ended anywhere,
  // the staff member fades out; otherwise he walks home first.
  void stepLeaving();

private:
  static void onFadedOut(void *context, GameNode *target);

  // Set when a walk home has been started; a walk home that ends away from
  // every entry spot (none there, or none reachable) fades out where it
  // ends, so that the store still closes.
  bool homeWalkStarted = false;
};
