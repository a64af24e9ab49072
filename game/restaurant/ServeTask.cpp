/*
 * Ends a walk to a table or the counter by having the worker serve the customer, or by just
 * freeing the worker when the task was cancelled on the way. The target is fixed at construction,
 * while finish looks the table up again to choose the sound and the glow to refresh.
 */
#include "game/restaurant/ServeTask.h"

#include "game/day/PlayEffect.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/Staff.h"
#include "game/restaurant/Table.h"

const TypeRecord ServeTask::typeRecord{&WorkerTask::typeRecord};

namespace {
constexpr const char *COUNTER_NAME = "COUNTER";
constexpr const char *WIDE_COUNTER_NAME = "COUNTERWIDE";
constexpr const char *TABLE_SERVE_SOUND = "SOUND_TABLE_SERVE";
constexpr const char *COUNTER_SERVE_SOUND = "SOUND_COUNTER_SERVE";

// Null for a counter customer and for a group member without a chair, so a group's serve target
// can be null too.
Table *tableOf(const Customer *customer) {
  return customer->inGroup && customer->chair != nullptr
             ? customer->chair->table
             : nullptr;
}
} // namespace

RestaurantObject *ServeTask::serveTarget(const Customer *customer) {
  if (customer->inGroup) {
    return tableOf(customer);
  }
  Kitchen *kitchen = Kitchen::instance();
  if (kitchen == nullptr) {
    return nullptr;
  }
  if (Appliance *counter = kitchen->findApplianceByName(COUNTER_NAME)) {
    return counter;
  }
  return kitchen->findApplianceByName(WIDE_COUNTER_NAME);
}

ServeTask::ServeTask(Customer *customer)
    : WorkerTask(serveTarget(customer), 0), customer(customer) {}

void ServeTask::finish() {
  if (cancelled) {
    // The staff member is free again all the same: a cancelled serve that
    // kept it would leave it holding a task about to be dropped.
    releaseWorker();
    done = true;
    return;
  }
  // The serve goes through the worker, so it has to come before the release.
  if (worker != nullptr) {
    worker->serveCustomer(customer.get());
  }
  releaseWorker();
  customer->setServeHighlight(false);
  if (Table *table = tableOf(customer.get())) {
    playEffect(TABLE_SERVE_SOUND);
    table->refreshGlow();
  } else {
    playEffect(COUNTER_SERVE_SOUND);
  }
  done = true;
}
