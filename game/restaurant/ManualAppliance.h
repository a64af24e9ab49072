#pragma once

#include "game/restaurant/Appliance.h"

// An appliance worked by hand: the worker stands at it for the whole
// making.
class ManualAppliance : public Appliance {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit ManualAppliance(Abstract *description) : Appliance(description) {}

  bool isManual() const override { return true; }
};
