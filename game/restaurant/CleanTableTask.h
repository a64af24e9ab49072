/*
 * Declares the task for clearing a table, which takes a general restaurant object and leaves it to
 * finish to check that it is one.
 */
#pragma once

#include "game/restaurant/WorkerTask.h"

class RestaurantObject;

// Clears a table's plates and trash.
class CleanTableTask : public WorkerTask {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit CleanTableTask(RestaurantObject *table);

  void start() override;
  void finish() override;
  int32_t workAnimation() const override { return CLEAN_ANIMATION; }
  int32_t workPose() const override { return CLEAN_POSE; }
};
