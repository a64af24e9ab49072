#pragma once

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
  virtual void awardBonus(int32_t amount) { (void)amount; }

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
  // Served at the front of a queue and waiting there to pay.
  bool waitingToPay = false;
};
