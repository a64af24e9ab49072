#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Surface.h"

#include <cstdint>

// Read and write access to one channel (0 alpha, 1 red, 2 green, 3 blue) of
// a 32-bit surface. getValue and setValue index rows by the surface's width
// and leave bounds to the caller.
class ChannelView : public RefCounted {
public:
  ChannelView(Surface *surface, int32_t channel);

  virtual void fill(int32_t value);
  virtual void setValue(int32_t x, int32_t y, int32_t value);
  virtual int32_t getValue(int32_t x, int32_t y) const;
  virtual void fillRect(int32_t x, int32_t y, int32_t w, int32_t h,
                        int32_t value);
  virtual void copyRect(const ChannelView &source, int32_t dx, int32_t dy,
                        int32_t sx, int32_t sy, int32_t w, int32_t h);
  virtual void copyAll(const ChannelView &source, int32_t dx, int32_t dy);
  virtual void maxRect(const ChannelView &source, int32_t dx, int32_t dy,
                       int32_t sx, int32_t sy, int32_t w, int32_t h);
  virtual void maxAll(const ChannelView &source, int32_t dx, int32_t dy);

  Surface *getSurface() const { return surface.get(); }

private:
  uint32_t *word(int32_t x, int32_t y) const;

  RefPtr<Surface> surface;
  int32_t areaX = 0;
  int32_t areaY = 0;
  int32_t areaW = 0;
  int32_t areaH = 0;
  int32_t channel;
};
