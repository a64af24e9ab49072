/*
 * Carries out image, mask and channel operations on a 32-bit surface. Operations with an image as
 * source go through blitRows, which clips, locks both surfaces and passes a row description to a
 * callback; that callback calls a row worker or runs eachPixel with a channel mask. Operations
 * with a ChannelMap as source clip and lock for themselves, because the map has one byte per
 * pixel. Images are read directly, without conversion, so blitRows ignores those that isArgb32
 * rejects.
 */
#include "engine/graphics/Canvas32.h"

#include "engine/graphics/ChannelBits.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/Opacity.h"
#include "engine/graphics/rows/RowWorkers.h"

const TypeRecord Canvas32::typeRecord{&Canvas::typeRecord};

namespace {

// pixelIndex counts pixels, so it is multiplied by four bytes: index 10 is byte 40. Widening
// before the multiplication keeps large indices from overflowing 32 bits.
uint8_t *pixelAddress(Surface *surface, int32_t x, int32_t y) {
  return static_cast<uint8_t *>(surface->getPixels()) +
         static_cast<ptrdiff_t>(surface->pixelIndex(x, y)) * 4;
}

// The per-pixel channel operations, one channel mask at a time.
template <typename Pixel> void eachPixel(const BlitRows &rows, Pixel pixel) {
  // The pitches are in bytes and may exceed width * 4, so the row pointers advance as byte
  // pointers and are cast again for each row.
  uint8_t *target = rows.target;
  const uint8_t *source = rows.source;
  for (int32_t row = 0; row < rows.height; ++row) {
    auto *d = reinterpret_cast<uint32_t *>(target);
    const auto *s = reinterpret_cast<const uint32_t *>(source);
    for (int32_t x = 0; x < rows.width; ++x) {
      // The callback takes the target pixel first and the source pixel second; its result replaces
      // the target pixel.
      d[x] = pixel(d[x], s[x]);
    }
    target += rows.targetPitch;
    source += rows.sourcePitch;
  }
}

} // namespace

template <typename Work>
void Canvas32::blitRows(Surface *image, int32_t x, int32_t y, int32_t sx,
                        int32_t sy, int32_t sw, int32_t sh, bool needsAlpha,
                        Work work) {
  BlitArea area{x + getOriginX(), y + getOriginY(), sx, sy, sw, sh};
  // The format is tested before clipping, and an unsuitable image is skipped without any report.
  // clipBlit narrows area in place, so everything below uses the clipped values.
  if (!isArgb32(image) ||
      clipBlit(image->getWidth(), image->getHeight(), area)) {
    return;
  }
  // Blending at alpha 0 would change nothing. Copies and channel operations pass false, because
  // canvas alpha does not apply to them.
  if (needsAlpha && getAlpha() == 0) {
    return;
  }
  Surface *target = getSurface();
  image->lock();
  target->lock();
  // The pointers are examined only after both locks, and both unlocks run even if one is null.
  if (image->getPixels() != nullptr && target->getPixels() != nullptr) {
    BlitRows rows{pixelAddress(target, area.dx, area.dy),
                  target->getPitch(),
                  pixelAddress(image, area.sx, area.sy),
                  image->getPitch(),
                  area.sw,
                  area.sh};
    work(rows);
  }
  target->unlock();
  image->unlock();
}

void Canvas32::drawImage(Surface *image, int32_t x, int32_t y, int32_t sx,
                         int32_t sy, int32_t sw, int32_t sh) {
  blitRows(image, x, y, sx, sy, sw, sh, true,
           [this, image](const BlitRows &rows) {
             const RowWorkers32 &workers = activeRowWorkers32();
             auto alpha = static_cast<uint32_t>(getAlpha());
             // An image with alpha uses one worker for all canvas alphas and passes the value
             // along. Without alpha, full opacity has a worker of its own that needs no blend
             // factor.
             if (image->hasAlpha) {
               workers.alphaBlend(rows, alpha);
             } else if (alpha == OPAQUE_ALPHA) {
               workers.opaque(rows);
             } else {
               workers.constantBlend(rows, alpha);
             }
           });
}

void Canvas32::copyImage(Surface *image, int32_t x, int32_t y, int32_t sx,
                         int32_t sy, int32_t sw, int32_t sh) {
  blitRows(image, x, y, sx, sy, sw, sh, false,
           [](const BlitRows &rows) { activeRowWorkers32().copy(rows); });
}

void Canvas32::drawMask(ChannelMap *map, int32_t x, int32_t y, int32_t sx,
                        int32_t sy, int32_t sw, int32_t sh) {
  BlitArea area{x + getOriginX(), y + getOriginY(), sx, sy, sw, sh};
  if (clipBlit(map->width, map->height, area) || getAlpha() == 0) {
    return;
  }
  Surface *target = getSurface();
  map->lock();
  target->lock();
  if (map->data() != nullptr && target->getPixels() != nullptr) {
    // Target rows are a pitch apart and map rows map->width bytes apart; both pointers start at
    // the clipped corner.
    MaskRows rows{pixelAddress(target, area.dx, area.dy),
                  target->getPitch(),
                  map->data() + static_cast<ptrdiff_t>(area.sy) * map->width +
                      area.sx,
                  map->width,
                  area.sw,
                  area.sh};
    activeRowWorkers32().mask(rows, colorValue(),
                              static_cast<uint32_t>(getAlpha()));
  }
  target->unlock();
  map->unlock();
}

void Canvas32::copyChannel(Surface *image, int32_t channel, int32_t x,
                           int32_t y, int32_t sx, int32_t sy, int32_t sw,
                           int32_t sh) {
  std::optional<int32_t> shift = exactChannelShift(channel);
  // An empty shift means the number names no single channel. Returning here also keeps *shift from
  // being read when it holds nothing.
  if (!shift) {
    return;
  }
  // Selects one byte of the pixel. With shift 16 the mask is 0x00FF0000, so target 0x11223344 and
  // source 0xAABBCCDD give 0x11BB3344. The constant is unsigned so that a shift of 24 stays well
  // defined.
  uint32_t mask = 0xFFu << *shift;
  blitRows(image, x, y, sx, sy, sw, sh, false, [mask](const BlitRows &rows) {
    eachPixel(rows, [mask](uint32_t d, uint32_t s) {
      return (d & ~mask) | (s & mask);
    });
  });
}

void Canvas32::writeChannel(ChannelMap *map, int32_t channel, int32_t x,
                            int32_t y, int32_t sx, int32_t sy, int32_t sw,
                            int32_t sh) {
  std::optional<int32_t> shift = exactChannelShift(channel);
  BlitArea area{x + getOriginX(), y + getOriginY(), sx, sy, sw, sh};
  // The shift is tested first, so an unknown channel ends the call before any clipping or locking.
  if (!shift || clipBlit(map->width, map->height, area)) {
    return;
  }
  Surface *target = getSurface();
  map->lock();
  target->lock();
  if (map->data() != nullptr && target->getPixels() != nullptr) {
    uint8_t *targetRow = pixelAddress(target, area.dx, area.dy);
    const uint8_t *mapRow =
        map->data() + static_cast<ptrdiff_t>(area.sy) * map->width + area.sx;
    for (int32_t row = 0; row < area.sh; ++row) {
      auto *d = reinterpret_cast<uint32_t *>(targetRow);
      for (int32_t column = 0; column < area.sw; ++column) {
        // One map byte replaces one byte of a four-byte pixel, and the other three stay as they
        // are.
        d[column] = withChannelByte(d[column], *shift, mapRow[column]);
      }
      targetRow += target->getPitch();
      mapRow += map->width;
    }
  }
  target->unlock();
  map->unlock();
}

void Canvas32::minChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                          int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
  std::optional<int32_t> shift = exactChannelShift(channel);
  if (!shift) {
    return;
  }
  uint32_t mask = 0xFFu << *shift;
  blitRows(image, x, y, sx, sy, sw, sh, false, [mask](const BlitRows &rows) {
    eachPixel(rows, [mask](uint32_t d, uint32_t s) {
      // Both sides carry the same mask, so comparing them in place orders them like the bytes
      // themselves, without shifting down. Being unsigned, this also holds for the top byte:
      // 0x7F000000 is below 0x80000000.
      return (s & mask) < (d & mask) ? (d & ~mask) | (s & mask) : d;
    });
  });
}

void Canvas32::maxChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                          int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
  std::optional<int32_t> shift = exactChannelShift(channel);
  if (!shift) {
    return;
  }
  uint32_t mask = 0xFFu << *shift;
  blitRows(image, x, y, sx, sy, sw, sh, false, [mask](const BlitRows &rows) {
    eachPixel(rows, [mask](uint32_t d, uint32_t s) {
      // On equal bytes the target pixel is kept, which gives the same result as taking the source
      // byte.
      return (s & mask) > (d & mask) ? (d & ~mask) | (s & mask) : d;
    });
  });
}

void Canvas32::prepareImage(Surface *image) {
  Surface *copy = image->getDisplayCopy();
  // An exact MemorySurface32 copy is left alone; any other copy, such as a 16-bit one, is dropped
  // in favour of the image itself.
  if (copy->getTypeRecord() == &MemorySurface32::typeRecord) {
    return;
  }
  // The flag is saved and put back, so it keeps its value whatever setDisplayCopy does to it.
  bool hasAlpha = image->hasAlpha;
  image->setDisplayCopy(image);
  image->hasAlpha = hasAlpha;
  image->changed = false;
}
