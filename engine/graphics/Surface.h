#pragma once

#include "engine/core/RefCounted.h"
#include "engine/graphics/PixelFormat.h"

#include <cstdint>

class Canvas;
class ChannelView;

// The engine's bitmap: 32-bit ARGB words, or 16-bit 5-6-5 words with their
// alpha in separate bytes. Pixels are reached between lock and unlock.
class Surface : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  Surface() = default;
  Surface(const Surface &) = delete;
  Surface &operator=(const Surface &) = delete;
  ~Surface() override;

  virtual int32_t getWidth() const { return width; }
  virtual void setWidth(int32_t value) { width = value; }
  virtual int32_t getHeight() const { return height; }
  virtual void setHeight(int32_t value) { height = value; }
  virtual int32_t getPitch() const { return pitch; }
  virtual void setPitch(int32_t value) { pitch = value; }
  virtual int32_t pixelIndex(int32_t x, int32_t y) const = 0;
  virtual PixelFormat *getPixelFormat() { return &pixelFormat; }
  virtual void setPixelFormat(const PixelFormat &format) {
    pixelFormat = format;
  }
  virtual bool lock() = 0;
  virtual bool unlock() = 0;
  virtual void *getPixels() const = 0;
  virtual void setPixels(void *pixels) = 0;
  // A new canvas on this surface, not yet referenced.
  virtual Canvas *createCanvas() = 0;
  // A new view of one channel, or null for a 16-bit surface.
  virtual ChannelView *createChannelView(int32_t channel) = 0;
  virtual void freePixels() = 0;

  // The surface that canvases of the other pixel layout draw from: the
  // surface itself, or a converted copy held by one reference.
  Surface *getDisplayCopy() const { return displayCopy; }
  void setDisplayCopy(Surface *copy);

  // Set by code that alters the pixels after a display copy was made.
  bool changed = false;
  // Whether drawing this surface as an image uses its per-pixel alpha.
  bool hasAlpha = true;

private:
  Surface *displayCopy = this;
  int32_t width = 0;
  int32_t height = 0;
  PixelFormat pixelFormat;
  int32_t pitch = 0;
};

// Whether the surface holds 32-bit words: the 32-bit drawing and the
// conversions read nothing else, so that a 16-bit surface passed by mistake
// is never read past its end.
inline bool isArgb32(Surface *surface) {
  return surface->getPixelFormat()->bytesPerPixel == 4;
}
