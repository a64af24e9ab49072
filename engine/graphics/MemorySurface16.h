#pragma once

#include "engine/graphics/Surface.h"

#include <memory>

// A 16-bit 5-6-5 surface with one alpha byte per pixel, in memory it owns.
class MemorySurface16 : public Surface {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  MemorySurface16() = default;
  // Owns width x height cleared pixels and alpha bytes; an allocation that
  // fails leaves the surface without them.
  MemorySurface16(int32_t width, int32_t height);

  int32_t pixelIndex(int32_t x, int32_t y) const override;
  bool lock() override { return true; }
  bool unlock() override { return true; }
  void *getPixels() const override { return pixels; }
  void setPixels(void *memory) override;
  Canvas *createCanvas() override;
  ChannelView *createChannelView(int32_t channel) override;
  void freePixels() override;

  uint16_t *pixelWords() const { return pixels; }
  // One byte per pixel, rows packed by the width; null when the surface
  // has no alpha (a DirectDraw surface).
  uint8_t *getAlphaBytes() const { return alphaBytes; }

private:
  std::unique_ptr<uint16_t[]> ownedPixels;
  std::unique_ptr<uint8_t[]> ownedAlphaBytes;
  uint16_t *pixels = nullptr;
  uint8_t *alphaBytes = nullptr;
};
