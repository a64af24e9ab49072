/*
 * Declares the task that sends a worker to a messy soup stove, with the cleaning animation and
 * pose in place of the usual working ones.
 */
#pragma once

#include "game/restaurant/WorkerTask.h"

class AlwaysReadyAppliance;

// Wipes a messy soup stove clean.
class CleanStoveMessTask : public WorkerTask {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit CleanStoveMessTask(AlwaysReadyAppliance *stove);

  void start() override;
  void finish() override;
  int32_t workAnimation() const override { return CLEAN_ANIMATION; }
  int32_t workPose() const override { return CLEAN_POSE; }
};
