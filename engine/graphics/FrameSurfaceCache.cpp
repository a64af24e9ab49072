/*
 * Copies the part of a frame that lies inside a 32-bit image into a surface of its own and keeps
 * it for the next call with the same image and frame. The cache holds the reference to the copy,
 * so the returned pointer is borrowed.
 */
#include "engine/graphics/FrameSurfaceCache.h"

#include "engine/graphics/SurfaceFactory.h"

#include <algorithm>
#include <cstring>

Surface *FrameSurfaceCache::frameOf(Surface *image, const Rect &frame) {
  if (copy && copiedFrom.get() == image && copiedFrame == frame) {
    return copy.get();
  }
  Rect area =
      intersectRect(frame, Rect{0, 0, image->getWidth(), image->getHeight()});
  if (area.isEmpty() || !isArgb32(image)) {
    return image;
  }
  RefPtr<MemorySurface32> made = makeMemorySurface32(area.w, area.h);
  if (!made || made->pixelWords() == nullptr || !image->lock()) {
    return image;
  }
  const auto *source = static_cast<const uint32_t *>(image->getPixels());
  if (source != nullptr) {
    for (int32_t row = 0; row < area.h; ++row) {
      std::memcpy(made->pixelWords() + made->pixelIndex(0, row),
                  source + image->pixelIndex(area.x, area.y + row),
                  static_cast<size_t>(area.w) * sizeof(uint32_t));
    }
  }
  image->unlock();
  if (source == nullptr) {
    return image;
  }
  made->hasAlpha = image->hasAlpha;
  copy = made.get();
  copiedFrom = image;
  // The key is the frame as asked for, not the clipped area, so an overhanging frame also matches
  // next time.
  copiedFrame = frame;
  return copy.get();
}
