#pragma once

#include "game/restaurant/WorkerTask.h"

// A task that makes a product at an appliance.
class UseApplianceTask : public WorkerTask {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  using WorkerTask::WorkerTask;

  int32_t workAnimation() const override { return PREPARING_ANIMATION; }
};
