#pragma once

#include "game/restaurant/RestaurantObject.h"

class Table;

// A chair of a table.
class Chair : public RestaurantObject {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  Table *table = nullptr;
};
