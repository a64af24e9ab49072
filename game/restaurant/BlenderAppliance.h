#pragma once

#include "game/restaurant/Appliance.h"

#include <cstdint>

class Staff;

// The blender: makes its blends by itself and hands each to the staff
// member recorded when the task was assigned.
class BlenderAppliance : public Appliance {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit BlenderAppliance(Abstract *description) : Appliance(description) {}

  bool isBlender() const override { return true; }

  Staff *worker = nullptr;
  int32_t blendsToMake = 0;
};
