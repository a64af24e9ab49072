/*
 * Owns cleared 32-bit pixels and reaches them through a plain pointer that setPixels can aim at
 * other memory.
 */
#include "engine/graphics/MemorySurface32.h"

#include "engine/graphics/Canvas32.h"
#include "engine/graphics/ChannelView.h"

#include <new>

const TypeRecord MemorySurface32::typeRecord{&Surface::typeRecord};

MemorySurface32::MemorySurface32(int32_t width, int32_t height) {
  setPixelFormat(PixelFormat::argb32());
  setWidth(width);
  setHeight(height);
  setPitch(width * 4);
  if (width > 0 && height > 0) {
    ownedPixels.reset(new (std::nothrow)
                          uint32_t[static_cast<size_t>(width) *
                                   static_cast<size_t>(height)]());
    pixels = ownedPixels.get();
  }
}

int32_t MemorySurface32::pixelIndex(int32_t x, int32_t y) const {
  // A pitch of 32 bytes is 8 pixels, so (3, 2) gives 2 * 8 + 3 = 19.
  return y * (getPitch() >> 2) + x;
}

void MemorySurface32::setPixels(void *memory) {
  pixels = static_cast<uint32_t *>(memory);
}

Canvas *MemorySurface32::createCanvas() { return new Canvas32(this); }

ChannelView *MemorySurface32::createChannelView(int32_t channel) {
  return new ChannelView(this, channel);
}

void MemorySurface32::freePixels() {
  // Only owned memory is freed; memory given to setPixels is just forgotten. The size and pitch
  // stay as they were.
  ownedPixels.reset();
  pixels = nullptr;
}
