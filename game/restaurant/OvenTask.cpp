/*
 * Marks the oven in use and baking when the task starts, then frees the oven and the worker when
 * it finishes.
 */
#include "game/restaurant/OvenTask.h"

#include "game/day/PlayEffect.h"
#include "game/restaurant/AutoAppliance.h"

const TypeRecord OvenTask::typeRecord{&WorkerTask::typeRecord};

namespace {
constexpr const char *OVEN_SOUND = "SOUND_OVEN_ON";
}

OvenTask::OvenTask(AutoAppliance *oven) : WorkerTask(oven, 0) {}

void OvenTask::start() {
  started = true;
  playEffect(OVEN_SOUND);
  target->inUse = true;
  // The downcast relies on the constructor, which accepts nothing but an AutoAppliance as target.
  static_cast<AutoAppliance *>(target)->setOvenState(AutoAppliance::BAKING);
}

void OvenTask::finish() {
  target->inUse = false;
  releaseWorker();
  done = true;
}
