/*
 * Dumps the state of a running day as indented text, to show what keeps it from ending. It reads
 * the game's singletons in turn, from the customers, staff and tasks to the day's clock, the
 * layers and the open dialogs. A part whose singleton is absent is skipped, so a dump taken with
 * no game running still prints what there is. Nothing in the game is changed.
 */
#include "testtools/bot/PeopleStates.h"

#include "engine/graphics/SceneManager.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/Scene.h"
#include "game/day/DayClock.h"
#include "game/day/GameFlow.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/CleanerGuy.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerSpawner.h"
#include "game/restaurant/Staff.h"
#include "game/restaurant/WorkerTask.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "testtools/bot/EveryCustomer.h"

#include <cstdint>
#include <typeinfo>

void printPeople(std::FILE *out) {
  // A customer whose removal has been requested can still be in the list, and is then marked as
  // leaving.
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
    std::fprintf(out, "  counter customers %zu, groups %zu\n",
                 manager->customers.size(), manager->groups.size());
    for (const RefPtr<CustomerGroup> &group : manager->groups) {
      std::fprintf(out, "  group of %zu\n", group->members.size());
    }
    // Staff and cleaner share this one format. The node is printed as -1 when the walker stands on
    // none, and the route's size counts the entries it holds.
    auto printStaff = [out](const char *kind, const Staff &member) {
      const PathWalker &walk = member.walker;
      std::fprintf(out,
                   "  %s: state %d, %s task, at (%d, %d), walking %d, node "
                   "%d, route %zu, progress %g\n",
                   kind, member.state, member.task != nullptr ? "a" : "no",
                   member.getX(), member.getY(), walk.walking,
                   walk.currentNode ? walk.currentNode->number : -1,
                   walk.route.size(), walk.progress);
    };
    for (const RefPtr<Staff> &member : manager->staff) {
      printStaff("staff", *member);
    }
    if (manager->cleaner) {
      printStaff("cleaner", *manager->cleaner);
    }
  }
  if (const WorkerTaskManager *tasks = WorkerTaskManager::instance()) {
    std::fprintf(out, "  tasks: %zu queued, %zu running\n",
                 tasks->getQueued().size(), tasks->getRunning().size());
    // Walking over the two lists' addresses lets one loop print both, and comparing the address
    // tells which list a task came from. The type's name appears in the compiler's own spelling.
    for (const auto *list : {&tasks->getQueued(), &tasks->getRunning()}) {
      for (const WorkerTask *task : *list) {
        std::fprintf(out, "  %s task: %s, worker %s\n",
                     list == &tasks->getQueued() ? "queued" : "running",
                     typeid(*task).name(), task->worker ? "set" : "none");
      }
    }
  }
  if (const CustomerSpawner *spawner = CustomerSpawner::instance()) {
    std::fprintf(out, "  spawner: next in %d ms\n", spawner->countdown);
  }
  const RestaurantState *state = RestaurantState::instance();
  const GameFlow *flow = GameFlow::instance();
  // The clock is checked apart from its state, because a restaurant state can be there without
  // one.
  if (state != nullptr && state->clock && flow != nullptr) {
    std::fprintf(out,
                 "  day: %d of %d ms; shift over %d, halted %d, finished %d, "
                 "closing %d\n",
                 state->clock->elapsed, state->clock->shiftDuration,
                 flow->shiftOver, flow->halted, flow->dayFinishedHeard,
                 flow->storeClosing);
  }
  // The layers need just the flow, so they are printed even when the clock is missing.
  if (flow != nullptr) {
    std::fprintf(out, "  layers suspended:");
    for (const RefPtr<GameNode> &layer : flow->layers) {
      std::fprintf(out, " %d", layer->suspended);
    }
    std::fprintf(out, "; paused %d\n", flow->paused);
  }
  if (Scene *scene = SceneManager::currentScene()) {
    for (const RefPtr<Dialog> &dialog : scene->getOpenDialogs()) {
      std::fprintf(out, "  dialog open: %s\n", dialog->name.c_str());
    }
  }
}
