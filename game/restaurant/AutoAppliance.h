#pragma once

#include "game/restaurant/Appliance.h"

#include <cstdint>
#include <string>

// The oven: bakes a batch, then the worker carries it to the jars.
class AutoAppliance : public Appliance {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit AutoAppliance(Abstract *description) : Appliance(description) {}

  static constexpr int32_t IDLE = 0;
  static constexpr int32_t BAKING = 1;
  static constexpr int32_t READY = 2;
  static constexpr int32_t BEING_EMPTIED = 3;
  static constexpr int32_t BURNED = 4;

  // Sets the state word and the look that goes with it.
  virtual void setOvenState(int32_t ovenState) { state = ovenState; }

  int32_t quantityInABatch = 0;
  std::string firstJarName;
  std::string secondJarName;
};
