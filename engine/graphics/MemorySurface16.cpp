/*
 * Owns cleared 5-6-5 pixels and an alpha byte for each, reached through plain pointers, of which
 * setPixels can aim the pixel one at other memory. A width or height of 0 or less allocates
 * nothing.
 */
#include "engine/graphics/MemorySurface16.h"

#include "engine/graphics/Canvas16.h"

#include <new>

const TypeRecord MemorySurface16::typeRecord{&Surface::typeRecord};

MemorySurface16::MemorySurface16(int32_t width, int32_t height) {
  setPixelFormat(PixelFormat::rgb565());
  setWidth(width);
  setHeight(height);
  setPitch(width * 2);
  if (width > 0 && height > 0) {
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    ownedPixels.reset(new (std::nothrow) uint16_t[count]());
    ownedAlphaBytes.reset(new (std::nothrow) uint8_t[count]());
    // Both blocks are kept or neither, so pixels allocated here come with their alpha bytes.
    if (!ownedPixels || !ownedAlphaBytes) {
      ownedPixels.reset();
      ownedAlphaBytes.reset();
    }
    pixels = ownedPixels.get();
    alphaBytes = ownedAlphaBytes.get();
  }
}

int32_t MemorySurface16::pixelIndex(int32_t x, int32_t y) const {
  // The pitch is in bytes: 16 makes 8 pixels per row, so (3, 2) is index 19.
  return y * (getPitch() >> 1) + x;
}

void MemorySurface16::setPixels(void *memory) {
  pixels = static_cast<uint16_t *>(memory);
}

Canvas *MemorySurface16::createCanvas() { return new Canvas16(this); }

ChannelView *MemorySurface16::createChannelView(int32_t) { return nullptr; }

void MemorySurface16::freePixels() {
  ownedPixels.reset();
  ownedAlphaBytes.reset();
  pixels = nullptr;
  alphaBytes = nullptr;
}
