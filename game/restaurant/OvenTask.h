/*
 * A worker task bound to one AutoAppliance at construction, with its own start and finish steps
 * and the preparing animation.
 */
#pragma once

#include "game/restaurant/WorkerTask.h"

class AutoAppliance;

// Puts a batch into the oven.
class OvenTask : public WorkerTask {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit OvenTask(AutoAppliance *oven);

  void start() override;
  void finish() override;
  int32_t workAnimation() const override { return PREPARING_ANIMATION; }
};
