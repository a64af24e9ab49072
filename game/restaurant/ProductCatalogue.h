#pragma once

#include "engine/core/RefPtr.h"
#include "game/restaurant/Product.h"

#include <string>
#include <vector>

class Abstract;

// Every product the restaurant's appliances made during one game, in the
// order they were made; the orders look prices up here. Nothing empties it
// between days, so a rebuilt restaurant's products queue up behind the
// earlier ones of the same names.
class ProductCatalogue {
public:
  static void create();
  // Null while no game runs.
  static ProductCatalogue *instance();
  // Destroys the catalogue; a product an appliance still holds lives on.
  static void releaseInstance();

  virtual ~ProductCatalogue() = default;

  // Builds a product from the entry and lists it; the catalogue holds its
  // own reference, so the caller adds one only for itself.
  Product *addProduct(Abstract *entry);
  // The first product listed under exactly that name, or null.
  Product *find(const std::string &name) const;

  std::vector<RefPtr<Product>> products;
};
