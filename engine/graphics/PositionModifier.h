#pragma once

#include "engine/graphics/Modifier.h"

#include <cstdint>

// The base of the kinds that move their target. An axis whose flag is
// cleared is left alone.
class PositionModifier : public Modifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  PositionModifier(int32_t startX, int32_t startY)
      : startX(startX), startY(startY), currentX(static_cast<float>(startX)),
        currentY(static_cast<float>(startY)) {}

  int32_t startX;
  int32_t startY;
  float currentX;
  float currentY;
  bool moveX = true;
  bool moveY = true;
  bool done = false;
};
