#pragma once

#include "engine/core/RefPtr.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/CustomerGroup.h"

#include <vector>

class Chair;
class CleanerGuy;
class Customer;
class Staff;

// The people of the restaurant. So far it holds the staff and the groups.
class CustomerManager : public ControllerListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static void create();
  // Null while no game runs.
  static CustomerManager *instance();
  static void releaseInstance();

  void addWorker(Staff *worker) { staff.push_back(worker); }
  void addCleaner(CleanerGuy *newCleaner) { cleaner = newCleaner; }
  // Forgets a staff member who has left; the layer still holds his node.
  void removePerson(Staff *person);
  // A customer's fade-out has ended: its serve tasks go, a member is handed
  // to its group, a single customer leaves the scene and the list.
  void removeCustomer(Customer *customer);
  // The first group member, over the groups in order, who sits on the
  // chair (is off the walk graph); null when none.
  Customer *customerOnChair(const Chair *chair) const;

  // The workers in creation order; the cleaner is not among them.
  std::vector<Staff *> staff;
  CleanerGuy *cleaner = nullptr;
  std::vector<RefPtr<CustomerGroup>> groups;
  // The counter customers; group members are in their groups.
  std::vector<RefPtr<Customer>> customers;
  // Customers draw their state over them while it is set.
  bool debugOverlay = false;
};
