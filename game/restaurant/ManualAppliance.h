#pragma once

#include "game/restaurant/Appliance.h"

#include <cstdint>

// An appliance worked by hand (the coffee machine, the counter, the jars):
// the worker stands at it for the whole making, and it shows whether it is
// being worked. Its task does the rest.
class ManualAppliance : public Appliance {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "ManualAppliance";
  static constexpr int32_t IDLE = 0;
  static constexpr int32_t BEING_WORKED = 1;
  // The working picture is the idle one's name with this appended.
  static constexpr const char *WORKING_SUFFIX = "_WORKING";

  explicit ManualAppliance(Abstract *description);

  // The idle and the working picture, one frame each; shows the idle one.
  void updateGraphic() override;
  bool isManual() const override { return true; }

  // IDLE or BEING_WORKED, with the picture that goes with it.
  void setManualState(int32_t manualState);
};
