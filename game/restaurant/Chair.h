#pragma once

#include "game/restaurant/RestaurantObject.h"

#include <cstdint>

class Table;

// A seat of a table: it remembers what lies on the table in front of it and
// whether somebody sits on it.
class Chair : public RestaurantObject {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *NODE_NAME = "OBJECT_CHAIR";

  enum Facing : int32_t { FACING_LEFT = 0, FACING_RIGHT = 1 };
  enum PlateState : int32_t { NO_PLATE = 0, FULL_PLATE = 1, EMPTY_PLATE = 2 };

  explicit Chair(int32_t facing = FACING_LEFT);

  // Where a seated customer's feet go, relative to the chair's node.
  void sitPoint(int32_t &x, int32_t &y) const;

  int32_t plateState = NO_PLATE;
  int32_t facing;
  // Set and cleared by the customer sitting down and standing up.
  bool occupied = false;
  // Not owned; cleared when the table goes.
  Table *table = nullptr;
};
