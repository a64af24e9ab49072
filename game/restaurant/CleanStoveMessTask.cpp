/*
 * Has a worker wipe a soup stove that has boiled over into its messy state. The stove is marked as
 * in use from start to finish, which keeps CleanerGuy from setting off for it meanwhile.
 */
#include "game/restaurant/CleanStoveMessTask.h"

#include "game/day/PlayEffect.h"
#include "game/restaurant/AlwaysReadyAppliance.h"

const TypeRecord CleanStoveMessTask::typeRecord{&WorkerTask::typeRecord};

namespace {
constexpr const char *DURATION_NAME = "WORKER_TIME_CLEAN_STOVE_MESS";
constexpr const char *CLEAN_SOUND = "SOUND_CLEAN_TABLE_LOOP";
} // namespace

CleanStoveMessTask::CleanStoveMessTask(AlwaysReadyAppliance *stove)
    : WorkerTask(stove, readWorkingTime(DURATION_NAME)) {}

void CleanStoveMessTask::start() {
  started = true;
  playEffect(CLEAN_SOUND);
  target->inUse = true;
}

void CleanStoveMessTask::finish() {
  target->inUse = false;
  releaseWorker();
  done = true;
  auto *stove = static_cast<AlwaysReadyAppliance *>(target);
  // Only a stove that is still messy goes back to cooking; one whose state changed during the
  // wiping keeps its new state.
  if (stove->state == AlwaysReadyAppliance::MESSY) {
    stove->setSoupState(AlwaysReadyAppliance::COOKING);
  }
}
