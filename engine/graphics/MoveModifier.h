#pragma once

#include "engine/graphics/PositionModifier.h"

// Moves the target on a straight line; the exact end point is set in the
// frame after the last interpolated one, as the modifier finishes.
class MoveModifier : public PositionModifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  MoveModifier(int32_t startX, int32_t startY, int32_t endX, int32_t endY,
               int32_t duration, bool smooth)
      : PositionModifier(startX, startY), endX(endX), endY(endY),
        duration(duration), smooth(smooth) {}

  void apply(int32_t elapsedMilliseconds) override;

  int32_t endX;
  int32_t endY;
  int32_t elapsed = 0;
  int32_t duration;
  bool smooth;
};
