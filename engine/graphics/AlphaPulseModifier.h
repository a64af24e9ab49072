#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/Sprite.h"

#include <cstdint>
#include <vector>

// Pulses alpha between a low and a high value through four phases: hold
// low, rise, hold high, fall. It acts on the listed sprites, or on the
// target when the list is empty, and finishes as it enters its hold-low
// phase for the maximum-cycles-th time (never when that is 0).
class AlphaPulseModifier : public Modifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  enum Phase : uint32_t { HOLD_LOW = 0, RISE = 1, HOLD_HIGH = 2, FALL = 3 };
  static constexpr uint32_t PHASE_COUNT = 4;

  AlphaPulseModifier(int32_t lowAlpha, int32_t highAlpha, uint32_t riseTime,
                     uint32_t fallTime, uint32_t holdHighTime,
                     uint32_t holdLowTime, int32_t maxCycles)
      : lowAlpha(lowAlpha), currentAlpha(lowAlpha), highAlpha(highAlpha),
        riseTime(riseTime), fallTime(fallTime), holdHighTime(holdHighTime),
        holdLowTime(holdLowTime), maxCycles(maxCycles) {}

  void apply(int32_t elapsedMilliseconds) override;

  uint32_t clock = 0;
  uint32_t phaseDuration = 0;
  uint32_t phase = HOLD_LOW;
  int32_t lowAlpha;
  int32_t currentAlpha;
  int32_t highAlpha;
  uint32_t riseTime;
  uint32_t fallTime;
  uint32_t holdHighTime;
  uint32_t holdLowTime;
  int32_t cycles = 0;
  int32_t maxCycles;
  std::vector<RefPtr<Sprite>> sprites;

private:
  uint32_t durationOf(uint32_t which) const;
  int32_t alphaInPhase() const;
  void show();
};
