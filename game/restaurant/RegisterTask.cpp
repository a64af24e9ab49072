/*
 * Runs the errand at the register: start marks it in use, and finish clears the mark, ends the
 * glow hold, collects the payments and frees the worker.
 */
#include "game/restaurant/RegisterTask.h"

#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/Register.h"

const TypeRecord RegisterTask::typeRecord{&WorkerTask::typeRecord};

RegisterTask::RegisterTask(Register *cashRegister)
    : WorkerTask(cashRegister, 0) {}

void RegisterTask::start() { target->inUse = true; }

void RegisterTask::finish() {
  target->inUse = false;
  static_cast<Register *>(target)->fadeGlow(false);
  if (OrderQueues *queues = OrderQueues::instance()) {
    queues->collectPayments();
  }
  releaseWorker();
  done = true;
}
