/*
 * Draws a customer's order from a weighted wish list and takes products off it again as they are
 * served. The drawing constructor filters the wishes, draws, trims and then pads, each step
 * building on the one before. The open orders in the order list act as reservations: in a
 * restaurant without an oven a new order may draw just what they leave in the jars. For that, an
 * order enters the list when constructed and leaves it in its destructor.
 */
#include "game/restaurant/CustomerOrder.h"

#include "engine/core/Properties.h"
#include "game/day/EffectSupport.h"
#include "game/day/GameFlow.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/ProductCatalogue.h"

#include <algorithm>
#include <limits>

const TypeRecord CustomerOrder::typeRecord{&GameNode::typeRecord};

namespace {
constexpr const char *BONUS_NAME = "ORDER_ALL_IN_ONCE_BONUS";
constexpr const char *COFFEE_PRODUCTS[] = {"CAPPU", "LATE"};
constexpr const char *COOKIE_JAR = "COOKYJAR";
constexpr const char *PIE_JAR = "PIESJAR";
constexpr const char *OVENS[] = {"SINGLEOVEN", "DOUBLEOVEN"};
// Bounds an order from a malformed appetite; no bubble shows this many.
constexpr int32_t MOST_PRODUCTS = 100;

// The draw of the global generator modulo n, 0 when n is 0 or less.
int64_t draw(int64_t n) {
  if (n <= 0) {
    return 0;
  }
  n = std::min<int64_t>(n, std::numeric_limits<uint32_t>::max());
  return randomDraw(static_cast<uint32_t>(n));
}

// The stock of the jar's product; 0 without jar or product, negative for an
// uncounted stock.
int32_t jarContent(const Kitchen *kitchen, const char *jarName,
                   const char *product) {
  Appliance *jar =
      kitchen != nullptr ? kitchen->findApplianceByName(jarName) : nullptr;
  Product *found = jar != nullptr ? jar->findProduct(product) : nullptr;
  return found != nullptr ? found->stock : 0;
}

bool hasOven(const Kitchen *kitchen) {
  // No kitchen counts as no oven; as its jars then read 0, cookies and pies are struck from the
  // wishes.
  return kitchen != nullptr &&
         std::any_of(std::begin(OVENS), std::end(OVENS), [&](const char *oven) {
           return kitchen->findApplianceByName(oven) != nullptr;
         });
}

int32_t priceOf(const std::string &product) {
  ProductCatalogue *catalogue = ProductCatalogue::instance();
  Product *found = catalogue != nullptr ? catalogue->find(product) : nullptr;
  return found != nullptr ? found->price : 0;
}
} // namespace

CustomerOrder::CustomerOrder() { listAsOpen(); }

CustomerOrder::CustomerOrder(WishList wishList, int32_t sizeMin,
                             int32_t sizeMax) {
  const Kitchen *kitchen = Kitchen::instance();
  // Without an oven the jars cannot be refilled: what other open orders
  // already claim is gone.
  int32_t cookiesLeft = jarContent(kitchen, COOKIE_JAR, COOKIES);
  int32_t piesLeft = jarContent(kitchen, PIE_JAR, PIE);
  if (const OrderList *orderList = OrderList::instance()) {
    cookiesLeft -= orderList->countProduct(COOKIES);
    piesLeft -= orderList->countProduct(PIE);
  }
  bool ovenless = !hasOven(kitchen);
  auto exhausted = [&](const WishList::value_type &wish) {
    return (wish.first == COOKIES && cookiesLeft <= 0) ||
           (wish.first == PIE && piesLeft <= 0);
  };
  // Striking a used-up product before the draw passes its share to the other wishes; trimming
  // alone would leave gaps for the filler.
  if (ovenless) {
    wishList.erase(std::remove_if(wishList.begin(), wishList.end(), exhausted),
                   wishList.end());
  }
  listAsOpen();

  // Both ends count: 2 to 4 gives a span of 3, a draw of 0 to 2 and so 2 to 4 products. A maximum
  // below the minimum draws 0 and yields the minimum. The 64-bit type keeps the difference from
  // overflowing.
  int64_t span = static_cast<int64_t>(sizeMax) - sizeMin + 1;
  int32_t count = static_cast<int32_t>(
      std::min<int64_t>(sizeMin + draw(span), MOST_PRODUCTS));
  drawProducts(wishList, count);
  // A product with stock left can still be drawn too often: 3 cookies drawn with 1 left are cut to
  // 1, and with a minimum of 3 the loop below adds 2 fillers.
  if (ovenless) {
    keepFirst(COOKIES, cookiesLeft);
    keepFirst(PIE, piesLeft);
  }
  int32_t least = std::min(sizeMin, MOST_PRODUCTS);
  while (static_cast<int32_t>(products.size()) < least) {
    products.emplace_back(FILLER);
  }
}

CustomerOrder::~CustomerOrder() {
  // Every entry, so that an order listed twice by hand leaves nothing
  // dangling behind.
  if (OrderList *orderList = OrderList::instance()) {
    std::vector<CustomerOrder *> &orders = orderList->orders;
    orders.erase(std::remove(orders.begin(), orders.end(), this), orders.end());
  }
}

void CustomerOrder::listAsOpen() {
  if (OrderList *orderList = OrderList::instance()) {
    orderList->orders.push_back(this);
  }
}

void CustomerOrder::drawProducts(const WishList &wishList, int32_t count) {
  if (wishList.empty()) {
    return;
  }
  // The tutorial's first day orders the wish list in turn, so that its
  // script knows what comes.
  if (GameFlow::isTutorialFirstDay()) {
    for (int32_t i = 0; i < count; ++i) {
      // The index wraps and the weights are ignored: 2 wishes and a count of 3 give first, second,
      // first.
      products.push_back(wishList[i % wishList.size()].first);
    }
    return;
  }
  int64_t totalWeight = 0;
  for (const auto &wish : wishList) {
    totalWeight += wish.second;
  }
  for (int32_t i = 0; i < count && totalWeight > 0; ++i) {
    // Weights 3 and 1 total 4: picks 0 to 2 take the first wish, pick 3 the second. As the
    // comparison is strict, a wish of weight 0 is never taken.
    int64_t pick = draw(totalWeight);
    int64_t runningWeight = 0;
    for (const auto &wish : wishList) {
      runningWeight += wish.second;
      if (runningWeight > pick) {
        products.push_back(wish.first);
        break;
      }
    }
  }
}

void CustomerOrder::keepFirst(const std::string &product, int32_t allowed) {
  int32_t kept = 0;
  products.erase(std::remove_if(products.begin(), products.end(),
                                [&](const std::string &entry) {
                                  // The count moves on matching entries alone, as && stops early
                                  // for others. Capturing it by reference keeps one count even if
                                  // the algorithm copies the predicate. An allowance of 0 or less
                                  // removes every match.
                                  return entry == product && kept++ >= allowed;
                                }),
                 products.end());
}

bool CustomerOrder::contains(const std::string &product) const {
  return countProduct(product) > 0;
}

int32_t CustomerOrder::countProduct(const std::string &product) const {
  return static_cast<int32_t>(
      std::count(products.begin(), products.end(), product));
}

void CustomerOrder::serveProduct(const std::string &product) {
  auto entry = std::find(products.begin(), products.end(), product);
  if (entry == products.end()) {
    return;
  }
  totalPrice += priceOf(product);
  RestaurantState *restaurant = RestaurantState::instance();
  bool coffee =
      std::any_of(std::begin(COFFEE_PRODUCTS), std::end(COFFEE_PRODUCTS),
                  [&](const char *name) { return product == name; });
  if (coffee && restaurant != nullptr) {
    ++restaurant->counters.coffeeServed;
  }
  // Erased last, because product may be a reference to this very entry. A second entry of the same
  // name stays.
  products.erase(entry);
}

void CustomerOrder::allInOnceBonus(Customer *customer) {
  OrderList *orderList = OrderList::instance();
  Properties *properties = Properties::instance();
  if (orderList == nullptr || properties == nullptr) {
    return;
  }
  // The streak holds the earlier successes: at 0 the base amount is paid once, at 2 three times.
  // It grows after the sum is taken, and also when there is no customer to pay.
  int32_t bonus =
      properties->getInteger(BONUS_NAME) * (orderList->allInOnceStreak + 1);
  if (customer != nullptr) {
    customer->awardBonus(bonus);
  }
  ++orderList->allInOnceStreak;
}
