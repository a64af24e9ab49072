/*
 * Owns the single list of a running game and answers how much of a product is still wanted by
 * asking each open order.
 */
#include "game/restaurant/OrderList.h"

#include "game/restaurant/CustomerOrder.h"

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<OrderList> orderList;
}

// Calling this again destroys the previous list, so pointers from instance() must not be kept
// across it.
void OrderList::create() { orderList = std::make_unique<OrderList>(); }

OrderList *OrderList::instance() { return orderList.get(); }

void OrderList::releaseInstance() { orderList.reset(); }

void OrderList::addCustomer(Customer *customer) {
  if (std::find(allInOnceCustomers.begin(), allInOnceCustomers.end(),
                customer) == allInOnceCustomers.end()) {
    allInOnceCustomers.push_back(customer);
  }
}

int32_t OrderList::countProduct(const std::string &product) const {
  int32_t count = 0;
  for (const CustomerOrder *order : orders) {
    count += order->countProduct(product);
  }
  return count;
}
