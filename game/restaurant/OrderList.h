#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Customer;
class CustomerOrder;

// The per-game registry of the open orders and the state of the
// all-in-once bonus. The streak carries over from one day to the next.
class OrderList {
public:
  static void create();
  // Null while no game runs.
  static OrderList *instance();
  static void releaseInstance();

  virtual ~OrderList() = default;

  // How many products of the name all open orders still want.
  int32_t countProduct(const std::string &product) const;
  // A new customer, not served yet; listed once however often it comes.
  void addCustomer(Customer *customer);
  // The customer has been served (or is gone): no later serving of it can
  // earn the all-in-once bonus.
  void removeCustomer(Customer *customer);

  // Orders completed at their first serving since the streak was last
  // reset.
  int32_t allInOnceStreak = 0;
  // Every order that exists, in creation order; not references, each
  // order leaves when it is destroyed.
  std::vector<CustomerOrder *> orders;
  // The customers not served yet, whose first serving may still complete
  // their order; not owned.
  std::vector<Customer *> allInOnceCustomers;
};
