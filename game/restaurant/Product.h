#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/gui/Label.h"

#include <cstdint>
#include <string>

class Abstract;
class Appliance;

// One kind of thing the restaurant sells, made by one appliance and built
// from an entry of that appliance's "products" list. A counted product shows
// its stock as a small green number that the appliance hangs under the
// product's button.
class Product : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Units left, or NOT_COUNTED.
  static constexpr int32_t NOT_COUNTED = -1;
  static constexpr uint32_t COUNTER_COLOR = 0xFF00;
  // Where the stock number stands relative to the product's button.
  static constexpr int32_t COUNTER_X = 8;
  static constexpr int32_t COUNTER_Y = -8;

  // Reads "name", "stock", "productioncost" and "price" of the entry (an
  // entry that is not a node reads as the empty one, so a missing "stock"
  // counts from 0), then builds the counter label when the stock is
  // counted.
  explicit Product(Abstract *entry);

  // Shows the stock on the counter label; nothing without a label. The
  // tasks that change a stock call it right after.
  virtual void refreshLabel();

  // The appliance that makes the product; not a reference.
  Appliance *appliance = nullptr;
  int32_t productionCost = 0;
  int32_t price = 0;
  int32_t stock = NOT_COUNTED;
  // Only for a product counted at construction.
  RefPtr<Label> counterLabel;
  std::string name;
};
