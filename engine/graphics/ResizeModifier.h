#pragma once

#include "engine/graphics/Modifier.h"

#include <cstdint>

// Stretches a sprite's display rectangle from one size to another. When it
// ends at the natural size the display rectangle is dropped.
class ResizeModifier : public Modifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  ResizeModifier(int32_t startW, int32_t startH, int32_t endW, int32_t endH,
                 int32_t duration)
      : startW(startW), startH(startH), endW(endW), endH(endH),
        currentW(static_cast<float>(startW)),
        currentH(static_cast<float>(startH)), duration(duration) {}

  void apply(int32_t elapsedMilliseconds) override;

  int32_t startW;
  int32_t startH;
  int32_t endW;
  int32_t endH;
  float currentW;
  float currentH;
  bool resizeW = true;
  bool resizeH = true;
  bool done = false;
  int32_t elapsed = 0;
  int32_t duration;
  bool smooth = false;
};
