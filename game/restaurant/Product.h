#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>
#include <string>

class Abstract;
class Appliance;

// One kind of thing the restaurant sells, made by one appliance and built
// from an entry of that appliance's "products" list.
class Product : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Reads "name", "stock", "productioncost" and "price" of the entry; an
  // entry that is not a node reads as the empty one.
  explicit Product(Abstract *entry);

  // Shows the stock on the product's counter label.
  virtual void refreshLabel() {}

  // The appliance that makes the product; not a reference.
  Appliance *appliance = nullptr;
  int32_t productionCost = 0;
  int32_t price = 0;
  // Units left, or NOT_COUNTED.
  int32_t stock = NOT_COUNTED;
  std::string name;

  static constexpr int32_t NOT_COUNTED = -1;
};
