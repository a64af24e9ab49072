/*
 * Flattens the manager's two collections into one new list of raw pointers, which hold no
 * reference of their own, so callers should fetch the list afresh rather than keep it.
 */
#include "testtools/bot/EveryCustomer.h"

#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"

std::vector<Customer *> everyCustomer() {
  std::vector<Customer *> found;
  const CustomerManager *manager = CustomerManager::instance();
  if (manager == nullptr) {
    return found;
  }
  for (const RefPtr<Customer> &customer : manager->customers) {
    found.push_back(customer.get());
  }
  for (const RefPtr<CustomerGroup> &group : manager->groups) {
    for (const RefPtr<Customer> &member : group->members) {
      found.push_back(member.get());
    }
  }
  return found;
}
