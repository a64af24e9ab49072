#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Customer;
class CustomerOrder;

// The per-game registry of the open orders and the state of the
// all-in-once bonus.
class OrderList {
public:
  static void create();
  // Null while no game runs.
  static OrderList *instance();
  static void releaseInstance();

  virtual ~OrderList() = default;

  // How many products of the name all open orders still want.
  int32_t countProduct(const std::string &product) const;
  // A new customer whose first serving may complete its order; each at
  // most once.
  void addCustomer(Customer *customer);

  // Orders completed at their first serving since the streak was last
  // reset.
  int32_t allInOnceStreak = 0;
  // The open orders; not references, each order leaves when it ends.
  std::vector<CustomerOrder *> orders;
  // The customers whose first serving may still complete their order.
  std::vector<Customer *> allInOnceCustomers;
};
