/*
 * Reads and writes one byte of each 32-bit pixel of a surface, leaving the other three bytes as
 * they were. Copy and maximum work pixel by pixel through getValue and setValue, which take no
 * lock and check no bounds, so the caller locks the surfaces and keeps both rectangles inside
 * them. The fills clip to the view's area and lock the surface themselves.
 */
#include "engine/graphics/ChannelView.h"

#include "engine/graphics/ChannelBits.h"
#include "engine/graphics/Rect.h"

#include <algorithm>

ChannelView::ChannelView(Surface *surface, int32_t channel)
    : surface(surface), areaW(surface->getWidth()), areaH(surface->getHeight()),
      channel(channel) {}

uint32_t *ChannelView::word(int32_t x, int32_t y) const {
  auto *pixels = static_cast<uint32_t *>(surface->getPixels());
  return pixels + static_cast<ptrdiff_t>(y) * surface->getWidth() + x;
}

void ChannelView::fill(int32_t value) {
  fillRect(areaX, areaY, areaW, areaH, value);
}

// A channel outside 0 to 3 writes nothing here and reads as 0 in getValue. Channel 1 has shift 16,
// so the value 0x1FF turns 0x80102030 into 0x80FF2030.
void ChannelView::setValue(int32_t x, int32_t y, int32_t value) {
  if (std::optional<int32_t> shift = exactChannelShift(channel)) {
    uint32_t *pixel = word(x, y);
    *pixel = withChannelByte(*pixel, *shift, value);
  }
}

int32_t ChannelView::getValue(int32_t x, int32_t y) const {
  std::optional<int32_t> shift = exactChannelShift(channel);
  if (!shift) {
    return 0;
  }
  return static_cast<int32_t>((*word(x, y) >> *shift) & 0xFF);
}

void ChannelView::fillRect(int32_t x, int32_t y, int32_t w, int32_t h,
                           int32_t value) {
  // In a 100 x 50 view, a fill at (-10, 40) of 30 x 20 shrinks to (0, 40) and 20 x 10.
  Rect area = intersectRect(Rect{x, y, w, h}, Rect{areaX, areaY, areaW, areaH});
  if (area.isEmpty()) {
    return;
  }
  // The fills follow the canvas's channel rule: any other number is blue.
  int32_t shift = lenientChannelShift(channel);
  // The pixels are looked up after the lock because a DirectDraw-backed surface sets their address
  // there; if its lock fails the address is null and nothing is written.
  surface->lock();
  auto *row = static_cast<uint8_t *>(surface->getPixels());
  if (row != nullptr) {
    row += static_cast<ptrdiff_t>(area.y) * surface->getPitch();
    for (int32_t line = 0; line < area.h; ++line) {
      uint32_t *pixel = reinterpret_cast<uint32_t *>(row) + area.x;
      for (int32_t column = 0; column < area.w; ++column) {
        pixel[column] = withChannelByte(pixel[column], shift, value);
      }
      row += surface->getPitch();
    }
  }
  surface->unlock();
}

void ChannelView::copyRect(const ChannelView &source, int32_t dx, int32_t dy,
                           int32_t sx, int32_t sy, int32_t w, int32_t h) {
  for (int32_t y = sy; y < sy + h; ++y) {
    for (int32_t x = sx; x < sx + w; ++x) {
      setValue(dx + x - sx, dy + y - sy, source.getValue(x, y));
    }
  }
}

void ChannelView::copyAll(const ChannelView &source, int32_t dx, int32_t dy) {
  copyRect(source, dx, dy, 0, 0, source.surface->getWidth(),
           source.surface->getHeight());
}

void ChannelView::maxRect(const ChannelView &source, int32_t dx, int32_t dy,
                          int32_t sx, int32_t sy, int32_t w, int32_t h) {
  for (int32_t y = sy; y < sy + h; ++y) {
    for (int32_t x = sx; x < sx + w; ++x) {
      int32_t targetX = dx + x - sx;
      int32_t targetY = dy + y - sy;
      setValue(targetX, targetY,
               std::max(source.getValue(x, y), getValue(targetX, targetY)));
    }
  }
}

void ChannelView::maxAll(const ChannelView &source, int32_t dx, int32_t dy) {
  maxRect(source, dx, dy, 0, 0, source.surface->getWidth(),
          source.surface->getHeight());
}
