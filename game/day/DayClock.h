#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>

// The working day's clock, as far as the people coming in need it: the
// shift time used so far against the shift's length, and for a shift
// without time the share of the shift that the tutorial steps have passed.
class DayClock : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // The shift of the tutorial's first day, which only its steps advance.
  static constexpr int32_t NO_SHIFT_TIME = -1;

  explicit DayClock(int32_t shiftDuration) : shiftDuration(shiftDuration) {}

  int32_t shiftDuration;
  int32_t elapsed = 0;
  // From 0 to 1; read instead of elapsed when the shift has no time.
  float shiftProgress = 0.0f;
};
