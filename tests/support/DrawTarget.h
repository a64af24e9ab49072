#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/SurfaceFactory.h"

#include <algorithm>
#include <cstdint>

// A cleared 32-bit surface with a canvas over it, for tests that look at
// what a draw left behind.
struct DrawTarget {
  DrawTarget(int32_t width, int32_t height)
      : surface(makeMemorySurface32(width, height)),
        canvas(surface->createCanvas()) {}

  uint32_t at(int32_t x, int32_t y) const {
    return surface->pixelWords()[surface->pixelIndex(x, y)];
  }
  // The smallest rectangle around the pixels that are not clear.
  Rect drawnArea() const {
    int32_t minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    for (int32_t y = 0; y < surface->getHeight(); ++y) {
      for (int32_t x = 0; x < surface->getWidth(); ++x) {
        if (at(x, y) != 0) {
          minX = std::min(minX, x);
          minY = std::min(minY, y);
          maxX = std::max(maxX, x);
          maxY = std::max(maxY, y);
        }
      }
    }
    return maxX < 0 ? Rect{}
                    : Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
  }

  RefPtr<MemorySurface32> surface;
  RefPtr<Canvas> canvas;
};
