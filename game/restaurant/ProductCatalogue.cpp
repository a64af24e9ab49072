/*
 * Owns the one product list of a running game; create replaces a list already there, dropping its
 * references, and find compares names from the oldest entry on.
 */
#include "game/restaurant/ProductCatalogue.h"

#include <memory>

namespace {
std::unique_ptr<ProductCatalogue> catalogue;
}

void ProductCatalogue::create() {
  catalogue = std::make_unique<ProductCatalogue>();
}

ProductCatalogue *ProductCatalogue::instance() { return catalogue.get(); }

void ProductCatalogue::releaseInstance() { catalogue.reset(); }

Product *ProductCatalogue::addProduct(Abstract *entry) {
  products.emplace_back(new Product(entry));
  // Borrowed: the list's reference keeps the product alive.
  return products.back().get();
}

Product *ProductCatalogue::find(const std::string &name) const {
  for (const RefPtr<Product> &product : products) {
    if (product->name == name) {
      return product.get();
    }
  }
  return nullptr;
}
