/*
 * Checks how customer orders are drawn, served, counted and rewarded, and how the shared OrderList
 * follows them. The fixture adds a product catalogue and a bonus property to the staff stage, and
 * its helpers put appliances in the kitchen and open orders for other customers. An order enters
 * the list when it is constructed and leaves it when its last reference goes, so how long the
 * tests hold their references decides what the list contains. The draws are compared exactly where
 * the setup leaves one possible outcome, and by loose bounds where chance decides.
 */
#include "game/restaurant/ProductCatalogue.h"
#include "tests/restaurant/StaffStage.h"

#include <limits>
#include <optional>
#include <set>

namespace {

constexpr int32_t BONUS = 10;

class OrderListTest : public StaffStage {
protected:
  void SetUp() override {
    StaffStage::SetUp();
    // Served items stay on the trays while they fade.
    Trays::instance()->setSize(8);
    ProductCatalogue::create();
    // The catalogue holds just the products in PRICES. PIE and TOAST can still appear in an order,
    // but they have no entry and so no price, which the serving test relies on for TOAST.
    for (const auto &[name, price] : PRICES) {
      RefPtr<Node> entry(new Node("", "Node"));
      entry->add(Value::makeString("name", name, false));
      entry->add(Value::makeInteger("stock", Product::NOT_COUNTED, false));
      entry->add(Value::makeInteger("price", price, false));
      ProductCatalogue::instance()->addProduct(entry.get());
    }
    Properties::instance()->setInteger("ORDER_ALL_IN_ONCE_BONUS", BONUS);
  }

  void TearDown() override {
    // The catalogue goes before the base stage it was built on, the reverse of SetUp. The orders
    // in held live longer still: they are members of the fixture, destroyed after TearDown has
    // returned.
    ProductCatalogue::releaseInstance();
    StaffStage::TearDown();
  }

  // An appliance of that name in the kitchen, holding the product with
  // that stock when given.
  void addAppliance(const std::string &name, const std::string &product = "",
                    int32_t stock = Product::NOT_COUNTED) {
    RefPtr<ManualAppliance> appliance = makeAppliance<ManualAppliance>(name);
    // Without a product the appliance stands in the kitchen with nothing in it, which is how the
    // tests add an oven.
    if (!product.empty()) {
      appliance->products.push_back(new CountingProduct(product, stock));
    }
    Kitchen::instance()->appliances.push_back(appliance);
  }

  // An open order of other customers for the products.
  CustomerOrder *openOrder(std::vector<std::string> products) {
    // Constructing the order already enters it in the OrderList, so its products count as claimed
    // from then on. The returned pointer is borrowed: held owns the order, and clearing held makes
    // the pointer invalid.
    held.emplace_back(new CustomerOrder());
    held.back()->products = std::move(products);
    return held.back().get();
  }

  static constexpr std::pair<const char *, int32_t> PRICES[] = {
      {"CAPPU", 3}, {"LATE", 4}, {"BAGEL", 1}, {"COOKIES", 2}};
  std::vector<RefPtr<CustomerOrder>> held;
};

using Products = std::vector<std::string>;

// What a restaurant holds when an order is drawn.
struct Jar {
  // An order may take stock minus claimed: a stock of 2 with 1 claimed leaves one. The claims can
  // exceed the stock.
  int32_t stock;
  // Claimed by other open orders.
  int32_t claimed;
};
struct Restaurant {
  bool oven;
  // Empty means that the kitchen has no such jar at all, unlike a jar with a stock of 0.
  std::optional<Jar> cookieJar;
  std::optional<Jar> pieJar;
  // The wish list in turn instead of by weight.
  bool tutorialFirstDay;
};
const Restaurant WITH_OVEN{true, {}, {}, false};
const Restaurant TUTORIAL{true, {}, {}, true};

TEST_F(OrderListTest, DrawingAnOrder) {
  struct Case {
    const char *name;
    CustomerOrder::WishList wishList;
    std::pair<int32_t, int32_t> sizeRange;
    Restaurant restaurant;
    Products expected;
  };
  // Drawing by weight is random, so those cases leave at most one product with a weight above 0;
  // mixed results use the tutorial's fixed turn. With the cookie jar at 2 and 1 claimed, the turn
  // gives COOKIES, COOKIES, CAPPU; just one cookie is left, so the second is dropped and a BAGEL
  // brings the order back to 3. A jar of 1 with 2 claimed is struck out beforehand instead, so the
  // turn alternates CAPPU and PIE and needs no filler.
  const std::vector<Case> cases = {
      {"a weight of 0 is never drawn",
       {{"LATE", 0}, {"CAPPU", 5}},
       {2, 2},
       WITH_OVEN,
       {"CAPPU", "CAPPU"}},
      {"all weights 0 draw nothing, the filler makes up the least size",
       {{"LATE", 0}, {"CAPPU", 0}},
       {3, 5},
       WITH_OVEN,
       {"BAGEL", "BAGEL", "BAGEL"}},
      {"an empty wish list draws nothing", {}, {0, 4}, WITH_OVEN, {}},
      {"nor on the tutorial's first day", {}, {0, 4}, TUTORIAL, {}},
      {"the tutorial's first day takes the wish list in turn",
       {{"LATE", 0}, {"CAPPU", 0}, {"BAGEL", 9}},
       {5, 5},
       TUTORIAL,
       {"LATE", "CAPPU", "BAGEL", "LATE", "CAPPU"}},
      {"without an oven only what the jars hold beyond the claims stays, "
       "then the filler makes up the least size",
       {{"COOKIES", 1}, {"COOKIES", 1}, {"CAPPU", 1}},
       {3, 3},
       {false, Jar{2, 1}, {}, true},
       {"COOKIES", "CAPPU", "BAGEL"}},
      {"pies alike",
       {{"PIE", 1}, {"CAPPU", 1}, {"PIE", 1}, {"PIE", 1}},
       {4, 4},
       {false, {}, Jar{3, 1}, true},
       {"PIE", "CAPPU", "PIE", "BAGEL"}},
      {"a jar claimed whole leaves the wish list before the draw",
       {{"COOKIES", 1}, {"CAPPU", 1}, {"PIE", 1}},
       {4, 4},
       {false, Jar{1, 2}, Jar{9, 0}, true},
       {"CAPPU", "PIE", "CAPPU", "PIE"}},
      {"an uncounted jar gives none",
       {{"COOKIES", 1}, {"CAPPU", 1}},
       {2, 2},
       {false, Jar{Product::NOT_COUNTED, 0}, {}, true},
       {"CAPPU", "CAPPU"}},
      {"a missing jar gives none",
       {{"PIE", 5}},
       {2, 2},
       {false, {}, {}, false},
       {"BAGEL", "BAGEL"}},
      {"an oven refills the jars",
       {{"COOKIES", 1}, {"PIE", 1}},
       {3, 3},
       {true, Jar{0, 4}, Jar{0, 0}, true},
       {"COOKIES", "PIE", "COOKIES"}},
      {"a size range the wrong way round is its least size",
       {{"CAPPU", 1}},
       {2, 1},
       WITH_OVEN,
       {"CAPPU", "CAPPU"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Restaurant &restaurant = c.restaurant;
    // Appliances and held orders from the previous case would otherwise add stock and claims to
    // this one.
    Kitchen::instance()->appliances.clear();
    held.clear();
    GameFlow::instance()->mode =
        restaurant.tutorialFirstDay ? GameMode::Tutorial : GameMode::Career;
    if (restaurant.oven) {
      addAppliance("DOUBLEOVEN");
    }
    if (restaurant.cookieJar) {
      addAppliance("COOKYJAR", "COOKIES", restaurant.cookieJar->stock);
      // The claims are one open order naming the product that many times. With 0 claimed it names
      // nothing but still stands in the list.
      openOrder(Products(restaurant.cookieJar->claimed, "COOKIES"));
    }
    if (restaurant.pieJar) {
      addAppliance("PIESJAR", "PIE", restaurant.pieJar->stock);
      openOrder(Products(restaurant.pieJar->claimed, "PIE"));
    }
    // Counted after the jars' orders are open, so the drawn order alone accounts for the one more
    // expected below.
    size_t openBefore = OrderList::instance()->orders.size();

    RefPtr<CustomerOrder> order(
        new CustomerOrder(c.wishList, c.sizeRange.first, c.sizeRange.second));
    EXPECT_EQ(order->products, c.expected);
    // Drawing sets no price; the total grows as products are served.
    EXPECT_EQ(order->totalPrice, 0);
    ASSERT_EQ(OrderList::instance()->orders.size(), openBefore + 1);
    EXPECT_EQ(OrderList::instance()->orders.back(), order.get());
  }
}

TEST_F(OrderListTest, SizesAndWeightsOfDrawnOrders) {
  addAppliance("SINGLEOVEN");
  std::set<size_t> sizes;
  // Both ends of the range must turn up. If the three sizes are equally likely, 60 draws miss one
  // of them about once in ten billion runs.
  for (int i = 0; i < 60; ++i) {
    RefPtr<CustomerOrder> order(new CustomerOrder({{"CAPPU", 1}}, 1, 3));
    sizes.insert(order->products.size());
  }
  EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3}));

  // Weights 1 and 3 over 80 products average 20 LATE and 60 CAPPU, so the bounds below leave wide
  // room for chance. The two adding up to 80 also shows that no BAGEL was drawn or filled in.
  RefPtr<CustomerOrder> order(
      new CustomerOrder({{"LATE", 1}, {"BAGEL", 0}, {"CAPPU", 3}}, 80, 80));
  int32_t lattes = order->countProduct("LATE");
  int32_t cappus = order->countProduct("CAPPU");
  EXPECT_EQ(lattes + cappus, 80);
  EXPECT_GT(lattes, 0);
  EXPECT_GT(cappus, lattes);
}

TEST_F(OrderListTest, AMalformedAppetiteIsBounded) {
  addAppliance("SINGLEOVEN");
  RefPtr<CustomerOrder> order(
      new CustomerOrder({{"CAPPU", 1}}, std::numeric_limits<int32_t>::max() - 1,
                        std::numeric_limits<int32_t>::max()));
  // The exact cap is left open: any size from 1 to 1000 passes.
  EXPECT_LE(order->products.size(), 1000u);
  EXPECT_FALSE(order->products.empty());
  RefPtr<CustomerOrder> none(new CustomerOrder({{"CAPPU", 1}}, -5, -2));
  EXPECT_TRUE(none->products.empty());
}

TEST_F(OrderListTest, ServingAndCounting) {
  CustomerOrder *order = openOrder({"CAPPU", "BAGEL", "CAPPU", "TOAST"});
  // A second order makes the list's count, 2 + 1 = 3, differ from the first order's own 2.
  openOrder({"CAPPU", "LATE"});
  EXPECT_TRUE(order->contains("CAPPU"));
  EXPECT_FALSE(order->contains("LATE"));
  EXPECT_EQ(order->countProduct("CAPPU"), 2);
  EXPECT_EQ(OrderList::instance()->countProduct("CAPPU"), 3);
  EXPECT_EQ(OrderList::instance()->countProduct("PIE"), 0);

  order->serveProduct("CAPPU");
  order->serveProduct("BAGEL");
  order->serveProduct("CAPPU");
  // Each serving removes one occurrence, so both CAPPU needed their own call.
  EXPECT_EQ(order->products, Products{"TOAST"});
  EXPECT_EQ(order->totalPrice, 3 + 1 + 3);
  EXPECT_EQ(counters().coffeeServed, 2);

  // Nothing for a product the order lacks; nothing on the total for one
  // missing from the catalogue.
  order->serveProduct("LATE");
  EXPECT_EQ(counters().coffeeServed, 2);
  EXPECT_EQ(order->products, Products{"TOAST"});
  order->serveProduct("TOAST");
  EXPECT_TRUE(order->products.empty());
  EXPECT_EQ(order->totalPrice, 7);
  EXPECT_EQ(OrderList::instance()->countProduct("CAPPU"), 1);
}

TEST_F(OrderListTest, AnOrderLeavesTheListWithItsLastHolder) {
  CustomerOrder *first = openOrder({"LATE"});
  RefPtr<CustomerOrder> second(new CustomerOrder());
  CustomerOrder *third = openOrder({"LATE"});
  EXPECT_EQ(OrderList::instance()->orders,
            (std::vector<CustomerOrder *>{first, second.get(), third}));
  // The list holds plain pointers and keeps no order alive, so dropping this one reference
  // destroys the order. Being the middle entry, it also shows that its neighbours keep their
  // sequence.
  second = nullptr;
  EXPECT_EQ(OrderList::instance()->orders,
            (std::vector<CustomerOrder *>{first, third}));

  // An order that outlives the list is destroyed cleanly.
  RefPtr<CustomerOrder> late(new CustomerOrder());
  OrderList::releaseInstance();
  late = nullptr;
  OrderList::create();
}

TEST_F(OrderListTest, CustomersNotYetServed) {
  OrderList &orders = *OrderList::instance();
  RefPtr<CountingCustomer> first(new CountingCustomer());
  RefPtr<CountingCustomer> second(new CountingCustomer());
  // Emptied first so that the whole list can be compared below.
  orders.allInOnceCustomers.clear();
  orders.addCustomer(first.get());
  orders.addCustomer(second.get());
  // Adding a customer twice keeps the first entry and its position, and null is ignored. Removing
  // one that is already gone changes nothing either.
  orders.addCustomer(first.get());
  orders.addCustomer(nullptr);
  EXPECT_EQ(orders.allInOnceCustomers,
            (std::vector<Customer *>{first.get(), second.get()}));
  orders.removeCustomer(first.get());
  orders.removeCustomer(first.get());
  EXPECT_EQ(orders.allInOnceCustomers, (std::vector<Customer *>{second.get()}));
}

// Orders completed at their first serving pay the bonus times 1, 2, ...;
// an order completed over two servings pays nothing and leaves the streak
// alone, while the partial serving before it ended the streak.
TEST_F(OrderListTest, TheAllInOnceStreak) {
  OrderList &orders = *OrderList::instance();
  RefPtr<CountingCustomer> slow(new CountingCustomer());
  RefPtr<CountingCustomer> first(new CountingCustomer());
  RefPtr<CountingCustomer> second(new CountingCustomer());
  RefPtr<CustomerOrder> slowOrder(new CustomerOrder());
  RefPtr<CustomerOrder> firstOrder(new CustomerOrder());
  RefPtr<CustomerOrder> secondOrder(new CustomerOrder());
  order(*slow, *slowOrder, {"LATE", "CAPPU"});
  order(*first, *firstOrder, {"CAPPU", "BAGEL"});
  order(*second, *secondOrder, {"CAPPU"});
  orders.allInOnceCustomers = {slow.get(), first.get(), second.get()};
  // Starts above 0 so that the reset by the partial serving can be seen.
  orders.allInOnceStreak = 3;

  placeReady("LATE");
  manager().serveFromTrays(slow.get());
  EXPECT_EQ(orders.allInOnceStreak, 0);

  // Asking the trays for places ends a streak too, so fill them first.
  for (const char *product : {"CAPPU", "BAGEL", "CAPPU", "CAPPU"}) {
    // CAPPU and BAGEL are for first, the other two CAPPU for second and slow. With the LATE
    // possibly still fading, that takes five places.
    placeReady(product);
  }
  manager().serveFromTrays(first.get());
  manager().serveFromTrays(second.get());
  // The streak starts at 0 here: first gets 10 * (0 + 1) = 10 and second 10 * (1 + 1) = 20,
  // leaving it at 2.
  EXPECT_EQ(first->awarded, std::vector<int32_t>{BONUS});
  EXPECT_EQ(second->awarded, std::vector<int32_t>{2 * BONUS});
  EXPECT_EQ(orders.allInOnceStreak, 2);

  manager().serveFromTrays(slow.get());
  EXPECT_TRUE(slowOrder->products.empty());
  EXPECT_TRUE(slow->awarded.empty());
  EXPECT_EQ(orders.allInOnceStreak, 2);
  EXPECT_TRUE(orders.allInOnceCustomers.empty());

  // The bonus itself: the property times the streak and one, then the
  // streak grows.
  orders.allInOnceStreak = 4;
  // Called directly, the bonus is paid although first is no longer in the list: 10 * (4 + 1) = 50,
  // added after the 10 from before.
  firstOrder->allInOnceBonus(first.get());
  EXPECT_EQ(first->awarded, (std::vector<int32_t>{BONUS, 5 * BONUS}));
  EXPECT_EQ(orders.allInOnceStreak, 5);
}

} // namespace
