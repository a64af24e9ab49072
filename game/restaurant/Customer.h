#pragma once

#include "game/restaurant/CustomerState.h"
#include "game/restaurant/Person.h"

#include <string>

class Chair;
class CustomerGroup;
class CustomerOrder;

// A customer, as far as the staff serve it.
class Customer : public Person {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit Customer(Abstract *description) : Person(description) {}

  // Shows that a serve for the customer is on its way.
  virtual void setServeHighlight(bool on) { serveHighlighted = on; }
  // Lays the order bubble out again from what is left of the order.
  virtual void refreshOrderBubble() {}
  // Pays as the payer-th customer of a collection at the register, adding
  // to the queues' pending sums.
  virtual void pay(int32_t payer) { (void)payer; }
  // A treat from the treat button; false when the customer refuses it.
  virtual bool giveTreat() { return false; }
  // Applies the mood event of that name.
  virtual void changeMood(const std::string &event) { (void)event; }
  // Given the back place of a counter queue: from now on the queue, not the
  // walker, positions the customer.
  void startQueueing();

  // A member of a group at a table.
  bool atTable = false;
  Chair *chair = nullptr;
  // Set by the group; not owned.
  CustomerGroup *group = nullptr;
  // Null when the customer has no order; not owned.
  CustomerOrder *order = nullptr;
  // Set once the order has been placed.
  bool ordered = false;
  bool serveHighlighted = false;
  CustomerState state = CustomerState::ENTER;
  // A move up one place in a counter queue, 0 to 1.
  float queueStepProgress = 0.0f;
  // The pixels this frame's move up covered; the walk animation follows it.
  float queueWalkDistance = 0.0f;
  // Set on a move up; the standing look skips one refresh and clears it.
  int32_t movedUpMark = 0;
};
