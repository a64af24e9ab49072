#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Surface.h"

#include <cstdint>

// One entry of an animated sprite's table: a strip of frames stacked
// vertically in one image, each as wide as the image.
struct AnimationRecord {
  // Held, so that an image unloaded by its resource while the sprite lives
  // cannot leave the table pointing at freed pixels.
  RefPtr<Surface> image;
  // Below 0 keeps the sprite's current frame count.
  int32_t frameCount = 1;
  int32_t framesPerSecond = 1;
  bool rewindWhenStill = false;
};
