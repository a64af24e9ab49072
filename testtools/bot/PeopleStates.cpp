#include "testtools/bot/PeopleStates.h"

#include "engine/graphics/SceneManager.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/Scene.h"
#include "game/day/DayClock.h"
#include "game/day/GameFlow.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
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
    std::fprintf(out, "  counter customers %zu, groups %zu\n",
                 manager->customers.size(), manager->groups.size());
    for (const RefPtr<CustomerGroup> &group : manager->groups) {
      std::fprintf(out, "  group of %zu\n", group->members.size());
    }
    for (const RefPtr<Staff> &member : manager->staff) {
      const PathWalker &walk = member->walker;
      std::fprintf(
          out, "  walk: placed %d, node %d, route %zu, progress %g, next %d\n",
          walk.placed, walk.currentNode ? walk.currentNode->number : -1,
          walk.route.size(), walk.progress,
          walk.route.empty() ? -1 : walk.route.front()->number);
      std::fprintf(
          out, "  node: parent %s, suspended %d, removing %d, visible %d\n",
          member->getParent() ? member->getParent()->name.c_str() : "(none)",
          member->suspended, member->isRemoveRequested(), member->isVisible());
      const GameNode *top = member.get();
      int32_t depth = 0;
      while (top->getParent() != nullptr) {
        top = top->getParent();
        ++depth;
      }
      bool listed = false;
      for (GameNode *sibling = member->getParent()->getFirstChild();
           sibling != nullptr; sibling = sibling->getNextSibling()) {
        listed = listed || sibling == member.get();
      }
      std::fprintf(out, "  listed among its parent's children %d\n", listed);
      Scene *shown = SceneManager::currentScene();
      std::fprintf(out,
                   "  tree: parent suspended %d, depth %d, under the shown "
                   "scene %d, staff %zu\n",
                   member->getParent()->suspended, depth,
                   shown != nullptr && top == shown->getRoot(),
                   manager->staff.size());
      std::fprintf(
          out,
          "  staff: state %d, %s task, at (%d, %d), speed %g, walking %d\n",
          member->state, member->task != nullptr ? "a" : "no", member->getX(),
          member->getY(), static_cast<double>(member->speed),
          member->walker.walking);
    }
  }
  if (const WorkerTaskManager *tasks = WorkerTaskManager::instance()) {
    std::fprintf(out, "  tasks: %zu queued, %zu running\n",
                 tasks->getQueued().size(), tasks->getRunning().size());
  }
  if (const CustomerSpawner *spawner = CustomerSpawner::instance()) {
    std::fprintf(out, "  spawner: next in %d ms\n", spawner->countdown);
  }
  const RestaurantState *state = RestaurantState::instance();
  const GameFlow *flow = GameFlow::instance();
  if (state != nullptr && state->clock && flow != nullptr) {
    std::fprintf(out,
                 "  day: %d of %d ms; shift over %d, halted %d, finished %d, "
                 "closing %d\n",
                 state->clock->elapsed, state->clock->shiftDuration,
                 flow->shiftOver, flow->halted, flow->dayFinishedHeard,
                 flow->storeClosing);
  }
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
