/*
 * Holds the state of a timed turn and scale: the start and end values, the current values derived
 * from them, and the time gathered so far, which apply advances.
 */
#pragma once

#include "engine/graphics/Modifier.h"

#include <cstdint>

// Turns and scales a sprite from start to end values (radians, factors).
class RotateScaleModifier : public Modifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  RotateScaleModifier(float startRotation, float endRotation, float startScale,
                      float endScale, int32_t duration)
      : startRotation(startRotation), endRotation(endRotation),
        currentRotation(startRotation), startScale(startScale),
        endScale(endScale), currentScale(startScale), duration(duration) {}

  void apply(int32_t elapsedMilliseconds) override;

  float startRotation;
  float endRotation;
  float currentRotation;
  float startScale;
  float endScale;
  float currentScale;
  bool scaleEnabled = true;
  // Set when elapsed reaches duration; the following apply then writes the end values and
  // finishes.
  bool done = false;
  // Cut back to duration when a step overshoots it.
  int32_t elapsed = 0;
  int32_t duration;
  bool smooth = false;
};
