/*
 * Holds what the different staff tasks share: looking up a working time by name, counting that
 * time down once the work has started, and letting the staff member go at the end. The countdown
 * only lowers remaining and never sets done, so using up the time does not by itself finish a task
 * here.
 */
#include "game/restaurant/WorkerTask.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "game/restaurant/Staff.h"

#include <cstdio>

const TypeRecord WorkerTask::typeRecord{&GameNode::typeRecord};

namespace {
constexpr const char *DESCRIPTIONS_NODE = "people_descriptions";
}

int32_t WorkerTask::readWorkingTime(const std::string &name) {
  Properties *properties = Properties::instance();
  RefPtr<Node> descriptions = properties != nullptr
                                  ? properties->findNode(DESCRIPTIONS_NODE)
                                  : RefPtr<Node>();
  if (!descriptions) {
    return 0;
  }
  Abstract *entry = descriptions->find(name);
  if (entry == nullptr || entry->kind != Abstract::KIND_VALUE) {
    return 0;
  }
  double milliseconds = 0.0;
  // A text without a leading number leaves the 0.0 in place. The cast cuts off fractions, so
  // "1500.9" gives 1500.
  std::sscanf(asValue(entry).toString().c_str(), "%lf", &milliseconds);
  return static_cast<int32_t>(milliseconds);
}

WorkerTask::WorkerTask(RestaurantObject *target, int32_t duration)
    : target(target), duration(duration), remaining(duration) {}

void WorkerTask::tick(int32_t elapsedMilliseconds) {
  // Frames before start() do not use up working time. With 10 left, a frame of 16 leaves -6, and
  // later ticks change nothing.
  if (started && remaining > 0) {
    remaining -= elapsedMilliseconds;
  }
}

void WorkerTask::releaseWorker() {
  if (worker != nullptr) {
    worker->releaseTask();
  }
}
