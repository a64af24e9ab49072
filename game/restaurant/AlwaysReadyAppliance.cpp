#include "game/restaurant/AlwaysReadyAppliance.h"

#include "game/restaurant/WorkerTaskManager.h"

const TypeRecord AlwaysReadyAppliance::typeRecord{&Appliance::typeRecord};

void AlwaysReadyAppliance::setSoupState(int32_t soupState) {
  state = soupState;
  if (soupState == NEEDS_STIRRING) {
    if (WorkerTaskManager *manager = WorkerTaskManager::instance()) {
      manager->cancelStoveTasks();
    }
  }
}
