#pragma once

#include "engine/graphics/GameNode.h"

#include <cstdint>
#include <string>

class RestaurantObject;
class Staff;

// One job for a staff member: the object to walk to, the working time
// there, and what happens on arrival (start) and when the time is used up
// (finish). The task manager holds the one reference; staff hold plain
// pointers. Never hung into the scene.
class WorkerTask : public GameNode {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // The worker's work animations and the cleaner's working pose.
  static constexpr int32_t NO_ANIMATION = 0;
  static constexpr int32_t PREPARING_ANIMATION = 9;
  static constexpr int32_t CHOP_ANIMATION = 10;
  static constexpr int32_t CLEAN_ANIMATION = 12;
  static constexpr int32_t BLEND_ANIMATION = 13;
  static constexpr int32_t CLEAN_POSE = 5;

  // A working time of the people descriptions, in whole milliseconds; 0
  // when the entry is missing, not a text or holds no number.
  static int32_t readWorkingTime(const std::string &name);

  WorkerTask(RestaurantObject *target, int32_t duration);

  virtual void start() { started = true; }
  virtual void finish() = 0;
  virtual int32_t workAnimation() const { return NO_ANIMATION; }
  virtual int32_t workPose() const { return NO_ANIMATION; }
  virtual void tick(int32_t elapsedMilliseconds);

  // The staff member carrying the task; null while queued.
  Staff *worker = nullptr;
  // Not counted: the kitchen keeps its objects for the whole game.
  RestaurantObject *target;
  int32_t duration;
  // May run below 0.
  int32_t remaining;
  bool started = false;
  bool done = false;

protected:
  // The staff member is free again and forgets the task.
  void releaseWorker();
};
