#pragma once

#include "game/restaurant/RestaurantObject.h"

#include <string>

// A table with its chairs.
class Table : public RestaurantObject {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *NAME = "TABLE";

  std::string getName() const override { return NAME; }
  // Takes the plates away: every chair free again, the mark hidden.
  virtual void clearPlates() {}
  // Shows whether the table needs the player.
  virtual void refreshGlow() {}
};
