#pragma once

#include "engine/graphics/GameNode.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Customer;

// A customer's (or a table group's) order: the products still to serve and
// the price of what was served so far. Every order that exists is listed
// in the order list from its construction to its destruction.
class CustomerOrder : public GameNode {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Product names and their weights, as a customer's people description
  // gives them.
  using WishList = std::vector<std::pair<std::string, int32_t>>;

  // Product names that the drawing and the serving treat specially.
  static constexpr const char *COOKIES = "COOKIES";
  static constexpr const char *PIE = "PIE";
  static constexpr const char *FILLER = "BAGEL";

  // An empty order.
  CustomerOrder();
  // Draws sizeMin to sizeMax products from the wish list, never more
  // cookies or pies than the jars can still give in a restaurant without
  // an oven, and fills up to sizeMin with the filler.
  CustomerOrder(WishList wishList, int32_t sizeMin, int32_t sizeMax);
  ~CustomerOrder() override;

  bool contains(const std::string &product) const;
  int32_t countProduct(const std::string &product) const;
  // Serves one product of the name when the order lists it: its price goes
  // onto the order and the entry leaves it.
  void serveProduct(const std::string &product);
  // The order was served whole at its first serving: the customer earns a
  // bonus that grows with the streak, and the streak grows.
  void allInOnceBonus(Customer *customer);

  // In drawing order; duplicates allowed.
  std::vector<std::string> products;
  int32_t totalPrice = 0;

private:
  void listAsOpen();
  void drawProducts(const WishList &wishList, int32_t count);
  // Keeps at most allowed entries of the product, the first ones.
  void keepFirst(const std::string &product, int32_t allowed);
};
