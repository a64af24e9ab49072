#pragma once

#include "engine/graphics/Surface.h"

#include <memory>

// A 32-bit ARGB surface whose pixels live in memory it owns.
class MemorySurface32 : public Surface {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  MemorySurface32() = default;
  // Owns width x height cleared pixels; an allocation that fails leaves the
  // surface without pixels, on which canvases draw nothing.
  MemorySurface32(int32_t width, int32_t height);

  int32_t pixelIndex(int32_t x, int32_t y) const override;
  bool lock() override { return true; }
  bool unlock() override { return true; }
  void *getPixels() const override { return pixels; }
  void setPixels(void *memory) override;
  Canvas *createCanvas() override;
  ChannelView *createChannelView(int32_t channel) override;
  void freePixels() override;

  uint32_t *pixelWords() const { return pixels; }

private:
  // Only memory allocated here is ever freed; setPixels may point the
  // surface elsewhere without giving it up.
  std::unique_ptr<uint32_t[]> ownedPixels;
  uint32_t *pixels = nullptr;
};
