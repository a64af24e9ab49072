#include "game/restaurant/CustomerOrder.h"

#include "engine/core/Properties.h"
#include "game/day/DayGoals.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/OrderList.h"

#include <algorithm>

const TypeRecord CustomerOrder::typeRecord{&GameNode::typeRecord};

namespace {
constexpr const char *BONUS_NAME = "ORDER_ALL_IN_ONCE_BONUS";
constexpr const char *COFFEE_PRODUCTS[] = {"CAPPU", "LATE"};

int32_t priceOf(const std::string &product) {
  Kitchen *kitchen = Kitchen::instance();
  Appliance *maker =
      kitchen != nullptr ? kitchen->findApplianceAccepting(product) : nullptr;
  Product *found = maker != nullptr ? maker->findProduct(product) : nullptr;
  return found != nullptr ? found->price : 0;
}
} // namespace

bool CustomerOrder::wants(const std::string &product) const {
  return countProduct(product) > 0;
}

int32_t CustomerOrder::countProduct(const std::string &product) const {
  return static_cast<int32_t>(
      std::count(products.begin(), products.end(), product));
}

void CustomerOrder::matches(const std::string &product) {
  auto entry = std::find(products.begin(), products.end(), product);
  if (entry == products.end()) {
    return;
  }
  totalPrice += priceOf(product);
  RestaurantState *restaurant = RestaurantState::instance();
  for (const char *coffee : COFFEE_PRODUCTS) {
    if (restaurant != nullptr && product == coffee) {
      ++restaurant->counters.coffeeServed;
    }
  }
  products.erase(entry);
}

void CustomerOrder::allInOnceBonus(Customer *) {
  OrderList *orderList = OrderList::instance();
  Properties *properties = Properties::instance();
  if (orderList == nullptr || properties == nullptr) {
    return;
  }
  int32_t bonus =
      properties->getInteger(BONUS_NAME) * (orderList->allInOnceStreak + 1);
  if (RestaurantState *restaurant = RestaurantState::instance()) {
    restaurant->counters.moneyEarned =
        std::max(0, restaurant->counters.moneyEarned + bonus);
    restaurant->showScore();
    if (DayGoals *goals = DayGoals::instance()) {
      goals->checkMoney(restaurant->counters.moneyEarned);
    }
  }
  ++orderList->allInOnceStreak;
}
