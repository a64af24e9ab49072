#include "testtools/bot/PeopleStates.h"

#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerSpawner.h"
#include "game/restaurant/Staff.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "testtools/bot/EveryCustomer.h"

#include <cstdint>

void printPeople(std::FILE *out) {
  for (const Customer *customer : everyCustomer()) {
    std::fprintf(
        out,
        "  customer %s: state %d, mood %d, patience %d ms, at "
        "(%d, %d)%s\n",
        customer->typeName.c_str(), static_cast<int32_t>(customer->state),
        customer->mood, customer->patienceCountdown, customer->getX(),
        customer->getY(), customer->isRemoveRequested() ? ", leaving" : "");
  }
  if (const CustomerManager *manager = CustomerManager::instance()) {
    for (const RefPtr<Staff> &member : manager->staff) {
      std::fprintf(out, "  staff: state %d, %s task, at (%d, %d)\n",
                   member->state, member->task != nullptr ? "a" : "no",
                   member->getX(), member->getY());
    }
  }
  if (const WorkerTaskManager *tasks = WorkerTaskManager::instance()) {
    std::fprintf(out, "  tasks: %zu queued, %zu running\n",
                 tasks->getQueued().size(), tasks->getRunning().size());
  }
  if (const CustomerSpawner *spawner = CustomerSpawner::instance()) {
    std::fprintf(out, "  spawner: next in %d ms\n", spawner->countdown);
  }
}
