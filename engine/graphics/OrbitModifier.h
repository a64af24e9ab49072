#pragma once

#include "engine/graphics/PositionModifier.h"

// Moves the target on a circle about the start point while the radius and
// the angle each run from their start to their end value.
class OrbitModifier : public PositionModifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  OrbitModifier(int32_t centreX, int32_t centreY, int32_t startRadius,
                int32_t endRadius, float startAngle, float endAngle,
                int32_t radiusDuration, int32_t angleDuration)
      : PositionModifier(centreX, centreY), startRadius(startRadius),
        endRadius(endRadius), radiusDuration(radiusDuration),
        startAngle(startAngle), endAngle(endAngle),
        angleDuration(angleDuration) {}

  void apply(int32_t elapsedMilliseconds) override;

  int32_t startRadius;
  int32_t endRadius;
  int32_t radiusDuration;
  float startAngle;
  float endAngle;
  int32_t angleDuration;
  int32_t elapsed = 0;
};
