#pragma once

#include "game/restaurant/WorkerTask.h"

#include "engine/core/RefPtr.h"
#include "game/restaurant/Customer.h"

// Brings a customer the tray items of its order. A customer who leaves
// first marks the task cancelled: the walk still happens, the serve does
// not.
class ServeTask : public WorkerTask {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // The target is the customer's table, or the counter for a counter
  // customer; null when the kitchen has no counter.
  explicit ServeTask(Customer *customer);
  static RestaurantObject *serveTarget(const Customer *customer);

  void finish() override;

  RefPtr<Customer> customer;
  bool cancelled = false;
};
