#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Surface.h"

#include <cstdint>

class Sprite;

// The clickable area of a button or switch: its rectangle at its absolute
// position, narrowed by an optional 32-bit mask whose blue byte marks the
// inside.
class HitMask {
public:
  // The mask's blue byte must be above this to count as inside.
  static constexpr uint32_t INSIDE_THRESHOLD = 0x80;

  void set(Surface *value) { mask = value; }
  Surface *get() const { return mask.get(); }

  // A mask that is not 32 bits per pixel is ignored; a point the mask does
  // not reach is outside.
  bool hits(const Sprite &widget, int32_t px, int32_t py) const;

private:
  RefPtr<Surface> mask;
};
