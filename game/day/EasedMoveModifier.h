#pragma once

#include "engine/graphics/PositionModifier.h"

#include <cstdint>

// Moves the target out from the start point to a far point and back, leg by
// leg, optionally eased at both ends of each leg, waiting at the start point
// after every return leg. A negative leg count runs until removed.
class EasedMoveModifier : public PositionModifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  EasedMoveModifier(int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                    int32_t legDuration, int32_t pause, bool smooth,
                    int32_t legs)
      : PositionModifier(x0, y0), x1(x1), y1(y1), legsLeft(legs),
        legDuration(legDuration), pause(pause), smooth(smooth) {}

  void apply(int32_t elapsedMilliseconds) override;

  int32_t x1;
  int32_t y1;
  int32_t legsLeft;
  int32_t legClock = 0;
  int32_t legDuration;
  int32_t pause;
  bool smooth;
  bool outward = true;
  // The leg that has ended was taken off legsLeft: a pause repeats the
  // end-of-leg step on every call but counts its leg once.
  bool legCounted = false;

private:
  void endLeg(int32_t elapsedMilliseconds);
  void moveAlongLeg(int32_t elapsedMilliseconds);
  void startLeg(bool goingOut);
};
