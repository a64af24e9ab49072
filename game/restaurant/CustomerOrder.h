#pragma once

#include "engine/graphics/GameNode.h"

#include <cstdint>
#include <string>
#include <vector>

class Customer;

// A customer's order: the products still to serve and the price so far.
class CustomerOrder : public GameNode {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  bool wants(const std::string &product) const;
  int32_t countProduct(const std::string &product) const;
  // Serves one product of the name when the order lists it: its price goes
  // onto the order and the entry leaves it.
  void matches(const std::string &product);
  // The order was served whole at once: a bonus growing with the streak.
  void allInOnceBonus(Customer *customer);

  std::vector<std::string> products;
  int32_t totalPrice = 0;
};
