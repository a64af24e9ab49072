#include "game/restaurant/OrderList.h"

#include <memory>

namespace {
std::unique_ptr<OrderList> orderList;
}

void OrderList::create() { orderList = std::make_unique<OrderList>(); }

OrderList *OrderList::instance() { return orderList.get(); }

void OrderList::releaseInstance() { orderList.reset(); }
