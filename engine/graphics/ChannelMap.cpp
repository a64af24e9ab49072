/*
 * Allocates one cleared byte per pixel and records the size only once that memory exists, so a
 * non-zero size implies data.
 */
#include "engine/graphics/ChannelMap.h"

#include <new>

const TypeRecord ChannelMap::typeRecord{&RefCounted::typeRecord};

ChannelMap::ChannelMap(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) {
    return;
  }
  bytes.reset(
      new (std::nothrow)
          uint8_t[static_cast<size_t>(width) * static_cast<size_t>(height)]());
  if (bytes) {
    this->width = width;
    this->height = height;
  }
}
