#pragma once

#include "game/restaurant/Appliance.h"

#include <cstdint>

// The soup stove.
class AlwaysReadyAppliance : public Appliance {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit AlwaysReadyAppliance(Abstract *description)
      : Appliance(description) {}

  static constexpr int32_t COOKING = 0;
  static constexpr int32_t NEEDS_STIRRING = 1;
  static constexpr int32_t MESSY = 2;

  bool isAlwaysReady() const override { return true; }
  // A stove that starts needing a stir drops the soup tasks of the kitchen.
  virtual void setSoupState(int32_t soupState);
};
