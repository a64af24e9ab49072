/*
 * Draws into a 16-bit 5-6-5 surface. Callers' coordinates are first moved by the canvas origin and
 * then tested against, or cut to, the clip rectangle; the methods that write pixels here lock the
 * surface and look at its pixel pointer only after the lock. Colour drawing uses packedColour,
 * which setColor must have filled, together with the canvas alpha. Image drawing first calls
 * prepareImage, which leaves a 5-6-5 display copy on the image, and then hands that copy to row
 * workers or to drawTransformed16. Alpha lives in a separate plane of bytes beside the pixels, so
 * colour and alpha are written by separate steps.
 */
#include "engine/graphics/Canvas16.h"

#include "engine/core/FastRound.h"
#include "engine/graphics/ChannelBits.h"
#include "engine/graphics/LineWalk.h"
#include "engine/graphics/Opacity.h"
#include "engine/graphics/PixelConversion.h"
#include "engine/graphics/TransformMapping.h"
#include "engine/graphics/TransformedDraw16.h"
#include "engine/graphics/rows/Blend565.h"
#include "engine/graphics/rows/RowWorkers.h"

#include <algorithm>
#include <cstring>

// Types are told apart by the address of their record, as exactlyMemory16 does, so a class needs
// exactly one record object.
const TypeRecord Canvas16::typeRecord{&Canvas::typeRecord};

namespace {

// The three masks cover all 16 bits without overlap (0xF800 | 0x07E0 | 0x001F = 0xFFFF), so
// clearing one field leaves the other two as they were.
constexpr uint16_t RED_FIELD = 0xF800;
constexpr uint16_t GREEN_FIELD = 0x07E0;
constexpr uint16_t BLUE_FIELD = 0x001F;
// Blue needs no shift because its field starts at bit 0.
constexpr int32_t RED_SHIFT = 11;
constexpr int32_t GREEN_SHIFT = 5;
constexpr int32_t RED_OR_BLUE_RANGE = 31;
constexpr int32_t GREEN_RANGE = 63;

// pixelIndex counts 16-bit words, so it is added to the word pointer before the cast. Added to a
// byte pointer it would reach only half as far. The row structures want byte addresses because
// their pitches are in bytes.
uint8_t *pixelAddress(MemorySurface16 *surface, int32_t x, int32_t y) {
  return reinterpret_cast<uint8_t *>(surface->pixelWords() +
                                     surface->pixelIndex(x, y));
}

// The alpha plane holds one byte per pixel and its rows are exactly getWidth() bytes apart,
// whatever the pixel pitch is: at width 10, pixel (3, 2) is byte 23. The caller must first check
// that getAlphaBytes() is not null.
uint8_t *alphaAddress(MemorySurface16 *surface, int32_t x, int32_t y) {
  return surface->getAlphaBytes() +
         static_cast<ptrdiff_t>(y) * surface->getWidth() + x;
}

// The channel write of a single pixel: alpha byte, a field cleared, or,
// for any other channel number, the whole pixel cleared.
void clearChannel(MemorySurface16 *surface, int32_t channel, int32_t value,
                  int32_t x, int32_t y) {
  uint16_t &pixel = surface->pixelWords()[surface->pixelIndex(x, y)];
  switch (channel) {
  // Without an alpha plane this case changes nothing. With one, the low eight bits of value are
  // stored.
  case ALPHA_CHANNEL:
    if (surface->getAlphaBytes() != nullptr) {
      *alphaAddress(surface, x, y) = static_cast<uint8_t>(value);
    }
    break;
  case RED_CHANNEL:
    // The complement is computed as an int, hence the cast back to 16 bits. White, 0xFFFF, becomes
    // 0x07FF here.
    pixel &= static_cast<uint16_t>(~RED_FIELD);
    break;
  case GREEN_CHANNEL:
    pixel &= static_cast<uint16_t>(~GREEN_FIELD);
    break;
  case BLUE_CHANNEL:
    pixel &= static_cast<uint16_t>(~BLUE_FIELD);
    break;
  default:
    pixel = 0;
    break;
  }
}

// The channel fill of a rectangle's pixel: the value is a field value.
uint16_t withField(uint16_t pixel, int32_t channel, int32_t value) {
  // The value is masked to the width of its field, so a value that is too large wraps and cannot
  // spill into a neighbour: red 33 becomes 1. Setting green to 10 in 0xFFFF clears the field to
  // 0xF81F, adds 10 << 5 = 0x0140 and gives 0xF95F.
  auto field = static_cast<uint16_t>(value);
  switch (channel) {
  case RED_CHANNEL:
    return static_cast<uint16_t>((pixel & ~RED_FIELD) |
                                 ((field & RED_OR_BLUE_RANGE) << RED_SHIFT));
  case GREEN_CHANNEL:
    return static_cast<uint16_t>((pixel & ~GREEN_FIELD) |
                                 ((field & GREEN_RANGE) << GREEN_SHIFT));
  case BLUE_CHANNEL:
    return static_cast<uint16_t>((pixel & ~BLUE_FIELD) |
                                 (field & RED_OR_BLUE_RANGE));
  // Any other channel number clears the whole pixel, as in clearChannel. ALPHA_CHANNEL would land
  // here too, so fillChannelRect has to deal with it before calling.
  default:
    return 0;
  }
}

// Compares the exact record, so a class derived from MemorySurface16 with a record of its own
// fails here, while the isKindOf test in prepareImage would accept it.
bool exactlyMemory16(const Surface *surface) {
  return surface->getTypeRecord() == &MemorySurface16::typeRecord;
}

} // namespace

Canvas16::Canvas16(MemorySurface16 *surface) : Canvas(surface) {}

// The cast is unchecked. It relies on the constructor, which accepts nothing but a
// MemorySurface16.
MemorySurface16 *Canvas16::target() const {
  return static_cast<MemorySurface16 *>(getSurface());
}

// Full alpha stores the packed colour without reading the old pixel; lower values mix the two.
// Callers return early at alpha 0, so that case does not get here.
void Canvas16::writeOrBlend(uint16_t &pixel) const {
  int32_t alpha = getAlpha();
  pixel = alpha == OPAQUE_ALPHA
              ? packedColour
              : blend565(pixel, packedColour, static_cast<uint32_t>(alpha));
}

template <typename Plot>
void Canvas16::plotLocked(int32_t x, int32_t y, Plot plot) {
  // The coordinates must already be in surface space and inside the clip, since nothing is tested
  // here. plot gets a reference into the locked pixels and must not keep it past the unlock, which
  // also runs when the lock gave no pixels.
  MemorySurface16 *surface = target();
  surface->lock();
  if (surface->pixelWords() != nullptr) {
    plot(surface->pixelWords()[surface->pixelIndex(x, y)]);
  }
  surface->unlock();
}

void Canvas16::drawPixel(int32_t x, int32_t y) {
  x += getOriginX();
  y += getOriginY();
  // The clip rectangle is in surface coordinates, so the test has to follow the origin shift: with
  // an origin of 10, x = 5 is tested as 15.
  if (!insideClip(x, y) || getAlpha() == 0) {
    return;
  }
  plotLocked(x, y, [this](uint16_t &pixel) { writeOrBlend(pixel); });
}

void Canvas16::setChannelPixel(int32_t channel, int32_t value, int32_t x,
                               int32_t y) {
  x += getOriginX();
  y += getOriginY();
  // Canvas alpha plays no part in channel writes, so unlike drawPixel this goes ahead at alpha 0.
  if (!insideClip(x, y)) {
    return;
  }
  MemorySurface16 *surface = target();
  surface->lock();
  if (surface->pixelWords() != nullptr) {
    clearChannel(surface, channel, value, x, y);
  }
  surface->unlock();
}

void Canvas16::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  x1 += getOriginX();
  y1 += getOriginY();
  x2 += getOriginX();
  y2 += getOriginY();
  // A line is drawn whole or not at all. Because the clip is a rectangle, two ends inside it mean
  // that every point between them is inside too, which is why the walk below has no test per
  // pixel.
  if (!insideClip(x1, y1) || !insideClip(x2, y2) || getAlpha() == 0) {
    return;
  }
  walkLine(x1, y1, x2, y2, [this](int32_t x, int32_t y) {
    plotLocked(x, y, [this](uint16_t &pixel) { writeOrBlend(pixel); });
  });
}

void Canvas16::setChannelLine(int32_t channel, int32_t value, int32_t x1,
                              int32_t y1, int32_t x2, int32_t y2) {
  x1 += getOriginX();
  y1 += getOriginY();
  x2 += getOriginX();
  y2 += getOriginY();
  if (!insideClip(x1, y1) || !insideClip(x2, y2)) {
    return;
  }
  // The surface is locked and unlocked anew for each point, and the pixel pointer is checked each
  // time.
  walkLine(x1, y1, x2, y2, [this, channel, value](int32_t x, int32_t y) {
    MemorySurface16 *surface = target();
    surface->lock();
    if (surface->pixelWords() != nullptr) {
      clearChannel(surface, channel, value, x, y);
    }
    surface->unlock();
  });
}

void Canvas16::drawSmoothLine(float x1, float y1, float x2, float y2) {
  x1 += static_cast<float>(getOriginX());
  y1 += static_cast<float>(getOriginY());
  x2 += static_cast<float>(getOriginX());
  y2 += static_cast<float>(getOriginY());
  // Rounding serves only this test of the ends; the walk receives the unrounded positions, which
  // it needs to spread opacity over neighbouring pixels.
  if (!insideClip(fastRound(x1), fastRound(y1)) ||
      !insideClip(fastRound(x2), fastRound(y2)) || getAlpha() == 0) {
    return;
  }
  walkSmoothLine(x1, y1, x2, y2, target()->getWidth(), target()->getHeight(),
                 [this](int32_t x, int32_t y, int32_t opacity) {
                   plotLocked(x, y, [this, opacity](uint16_t &pixel) {
                     pixel = blend565(pixel, packedColour,
                                      static_cast<uint32_t>(opacity));
                   });
                 });
}

void Canvas16::fillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  // The rectangle is moved first and cut afterwards, so the loops need no further tests. With a
  // clip starting at 0, a rectangle at x = -5 of width 20 becomes x = 0, width 15.
  Rect area =
      intersectRect(Rect{x + getOriginX(), y + getOriginY(), w, h}, getClip());
  if (area.isEmpty() || getAlpha() == 0) {
    return;
  }
  MemorySurface16 *surface = target();
  surface->lock();
  if (surface->pixelWords() != nullptr) {
    for (int32_t row = area.y; row < area.y + area.h; ++row) {
      // The start of each row is looked up through pixelIndex, so the loop does not depend on rows
      // following one another without a gap.
      uint16_t *pixel =
          surface->pixelWords() + surface->pixelIndex(area.x, row);
      for (int32_t column = 0; column < area.w; ++column) {
        writeOrBlend(pixel[column]);
      }
    }
  }
  surface->unlock();
}

void Canvas16::fillChannelRect(int32_t channel, int32_t value, int32_t x,
                               int32_t y, int32_t w, int32_t h) {
  Rect area =
      intersectRect(Rect{x + getOriginX(), y + getOriginY(), w, h}, getClip());
  if (area.isEmpty()) {
    return;
  }
  MemorySurface16 *surface = target();
  surface->lock();
  if (surface->pixelWords() != nullptr) {
    for (int32_t row = area.y; row < area.y + area.h; ++row) {
      // One byte per pixel makes area.w the byte count as well. The value is cut to eight bits, so
      // 256 writes 0.
      if (channel == ALPHA_CHANNEL) {
        if (surface->getAlphaBytes() != nullptr) {
          std::memset(alphaAddress(surface, area.x, row), value & 0xFF,
                      static_cast<size_t>(area.w));
        }
        // Skips the colour loop even when there is no alpha plane; otherwise withField would take
        // its default case and blank the pixels.
        continue;
      }
      uint16_t *pixel =
          surface->pixelWords() + surface->pixelIndex(area.x, row);
      for (int32_t column = 0; column < area.w; ++column) {
        pixel[column] = withField(pixel[column], channel, value);
      }
    }
  }
  surface->unlock();
}

void Canvas16::fillPathChannel(int32_t, int32_t, const Path &, bool) {}

template <typename Work>
void Canvas16::blitDisplayCopy(Surface *image, int32_t x, int32_t y, int32_t sx,
                               int32_t sy, int32_t sw, int32_t sh,
                               bool needsAlpha, Work work) {
  BlitArea area{x + getOriginX(), y + getOriginY(), sx, sy, sw, sh};
  // clipBlit shrinks area in place and returns true when nothing is left. Testing before
  // prepareImage spares an invisible image the conversion.
  if (clipBlit(image->getWidth(), image->getHeight(), area)) {
    return;
  }
  // Must come before getDisplayCopy below, since it may replace the copy, and it guarantees that
  // the copy is a MemorySurface16, as the cast assumes. It also runs ahead of the alpha test, so
  // the copy is brought up to date even when nothing is drawn.
  prepareImage(image);
  if (needsAlpha && getAlpha() == 0) {
    return;
  }
  auto *copy = static_cast<MemorySurface16 *>(image->getDisplayCopy());
  MemorySurface16 *surface = target();
  // Pixel addresses are taken only while both locks are held, and the locks are released in
  // reverse order.
  copy->lock();
  surface->lock();
  if (copy->pixelWords() != nullptr && surface->pixelWords() != nullptr) {
    const uint8_t *alpha = copy->getAlphaBytes();
    // Two source strides are passed: the pitch in bytes for pixels and the width for alpha bytes.
    // A null alpha pointer tells work that the copy has no alpha plane.
    BlitRows16 rows{pixelAddress(surface, area.dx, area.dy),
                    surface->getPitch(),
                    pixelAddress(copy, area.sx, area.sy),
                    copy->getPitch(),
                    alpha == nullptr ? nullptr
                                     : alphaAddress(copy, area.sx, area.sy),
                    copy->getWidth(),
                    area.sw,
                    area.sh};
    work(rows, copy, area);
  }
  surface->unlock();
  copy->unlock();
}

void Canvas16::drawImage(Surface *image, int32_t x, int32_t y, int32_t sx,
                         int32_t sy, int32_t sw, int32_t sh) {
  blitDisplayCopy(image, x, y, sx, sy, sw, sh, true,
                  [this, image](const BlitRows16 &rows, MemorySurface16 *,
                                const BlitArea &) {
                    const RowWorkers16 &workers = activeRowWorkers16();
                    auto alpha = static_cast<uint32_t>(getAlpha());
                    // The flag is read from the original image, not from its copy. Both flag and
                    // plane are needed: an image with the flag off is drawn without per-pixel
                    // alpha even if its copy has alpha bytes. Canvas alpha then picks the plain or
                    // the scaled worker of each pair.
                    bool perPixel =
                        image->hasAlpha && rows.sourceAlpha != nullptr;
                    if (perPixel && alpha == OPAQUE_ALPHA) {
                      workers.alphaBlend(rows);
                    } else if (perPixel) {
                      workers.alphaBlendScaled(rows, alpha);
                    } else if (alpha == OPAQUE_ALPHA) {
                      workers.copy(rows);
                    } else {
                      workers.constantBlend(rows, alpha);
                    }
                  });
}

void Canvas16::copyImage(Surface *image, int32_t x, int32_t y, int32_t sx,
                         int32_t sy, int32_t sw, int32_t sh) {
  // Passing false for needsAlpha lets the copy run at canvas alpha 0, since it replaces pixels and
  // does not blend them.
  blitDisplayCopy(image, x, y, sx, sy, sw, sh, false,
                  [this](const BlitRows16 &rows, MemorySurface16 *copy,
                         const BlitArea &area) {
                    activeRowWorkers16().copy(rows);
                    MemorySurface16 *surface = target();
                    // The colours are already copied by now. Alpha follows only if both surfaces
                    // are exactly MemorySurface16 and both have a plane.
                    if (!exactlyMemory16(copy) || !exactlyMemory16(surface) ||
                        rows.sourceAlpha == nullptr ||
                        surface->getAlphaBytes() == nullptr) {
                      return;
                    }
                    for (int32_t row = 0; row < area.sh; ++row) {
                      // memmove, unlike memcpy, allows the two ranges of a row to overlap, which
                      // can happen when a surface is copied onto itself.
                      std::memmove(
                          alphaAddress(surface, area.dx, area.dy + row),
                          alphaAddress(copy, area.sx, area.sy + row),
                          static_cast<size_t>(area.sw));
                    }
                  });
}

void Canvas16::drawMask(ChannelMap *map, int32_t x, int32_t y, int32_t sx,
                        int32_t sy, int32_t sw, int32_t sh) {
  BlitArea area{x + getOriginX(), y + getOriginY(), sx, sy, sw, sh};
  if (clipBlit(map->width, map->height, area) || getAlpha() == 0) {
    return;
  }
  MemorySurface16 *surface = target();
  map->lock();
  surface->lock();
  if (map->data() != nullptr && surface->pixelWords() != nullptr) {
    // The map has one byte per pixel and rows of map->width bytes: at width 64, a source corner of
    // (5, 2) starts at byte 2 * 64 + 5 = 133.
    MaskRows rows{pixelAddress(surface, area.dx, area.dy),
                  surface->getPitch(),
                  map->data() + static_cast<ptrdiff_t>(area.sy) * map->width +
                      area.sx,
                  map->width,
                  area.sw,
                  area.sh};
    activeRowWorkers16().mask(rows, packedColour,
                              static_cast<uint32_t>(getAlpha()));
  }
  surface->unlock();
  map->unlock();
}

void Canvas16::copyChannel(Surface *image, int32_t, int32_t x, int32_t y,
                           int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
  blitDisplayCopy(image, x, y, sx, sy, sw, sh, false,
                  [this](const BlitRows16 &rows, MemorySurface16 *copy,
                         const BlitArea &area) {
                    MemorySurface16 *surface = target();
                    // Only the planes matter here; there is no test for the exact type as in
                    // copyImage, and the colour words are left alone.
                    if (rows.sourceAlpha == nullptr ||
                        surface->getAlphaBytes() == nullptr) {
                      return;
                    }
                    for (int32_t row = 0; row < area.sh; ++row) {
                      std::memmove(
                          alphaAddress(surface, area.dx, area.dy + row),
                          alphaAddress(copy, area.sx, area.sy + row),
                          static_cast<size_t>(area.sw));
                    }
                  });
}

void Canvas16::writeChannel(ChannelMap *map, int32_t, int32_t x, int32_t y,
                            int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
  // Clipped to the map as well as to the clip rectangle, so that no byte
  // beyond the map is read.
  BlitArea area{x + getOriginX(), y + getOriginY(), sx, sy, sw, sh};
  MemorySurface16 *surface = target();
  if (clipBlit(map->width, map->height, area) || map->data() == nullptr) {
    return;
  }
  map->lock();
  surface->lock();
  if (surface->getAlphaBytes() != nullptr) {
    for (int32_t row = 0; row < area.sh; ++row) {
      // Source rows advance by the map's width and target rows by the surface's, so the two may
      // differ in size; area.sw bytes fit in both after clipping.
      std::memcpy(alphaAddress(surface, area.dx, area.dy + row),
                  map->data() +
                      static_cast<ptrdiff_t>(area.sy + row) * map->width +
                      area.sx,
                  static_cast<size_t>(area.sw));
    }
  }
  surface->unlock();
  map->unlock();
}

void Canvas16::minChannel(Surface *, int32_t, int32_t, int32_t, int32_t,
                          int32_t, int32_t, int32_t) {}

void Canvas16::maxChannel(Surface *, int32_t, int32_t, int32_t, int32_t,
                          int32_t, int32_t, int32_t) {}

void Canvas16::prepareImage(Surface *image) {
  Surface *copy = image->getDisplayCopy();
  // A copy of the right kind is kept and refilled in place, and only when the image has changed.
  // Any other copy is replaced below by a newly converted surface.
  if (isKindOf(copy, &MemorySurface16::typeRecord)) {
    // A 16-bit image is its own copy and has nothing to convert from.
    if (image->changed && copy != image) {
      image->lock();
      refreshSurface16(image, static_cast<MemorySurface16 *>(copy));
      // Cleared once the copy matches the image, so that later draws reuse it until the flag is
      // set again.
      image->changed = false;
      image->unlock();
    }
    return;
  }
  // The conversion reads the image's pixels, so the image stays locked until the new copy is
  // attached.
  image->lock();
  MemorySurface16 *converted = convertToSurface16(image);
  image->setDisplayCopy(converted);
  converted->hasAlpha = image->hasAlpha;
  image->changed = false;
  image->unlock();
}

void Canvas16::drawRotatedScaled(Surface *image, double angle, double scale,
                                 int32_t x, int32_t y, int32_t pivotX,
                                 int32_t pivotY) {
  prepareImage(image);
  if (getAlpha() == 0) {
    return;
  }
  auto *copy = static_cast<MemorySurface16 *>(image->getDisplayCopy());
  // The mapping gets the origin-shifted position, the size of the copy and the clip rectangle. An
  // empty result means that there is nothing to draw.
  std::optional<AffineSpan> span =
      mapRotateScale(angle, scale, x + getOriginX(), y + getOriginY(), pivotX,
                     pivotY, copy->getWidth(), copy->getHeight(), getClip());
  if (span) {
    drawTransformed16(target(), copy, *span, getAlpha(), image->hasAlpha);
  }
}

void Canvas16::drawRotatedScaledSmooth(Surface *image, double angle,
                                       double scale, int32_t x, int32_t y,
                                       int32_t pivotX, int32_t pivotY) {
  drawRotatedScaled(image, angle, scale, x, y, pivotX, pivotY);
}

void Canvas16::drawStretched(Surface *image, int32_t sx, int32_t sy, int32_t sw,
                             int32_t sh, int32_t dx, int32_t dy, int32_t dw,
                             int32_t dh) {
  dx += getOriginX();
  dy += getOriginY();
  // Drops a target that ends left of or above the surface, such as dx = -50 with dw = 40, before
  // any conversion. A zero size must also stop here because it gives no scale to map with. Finer
  // clipping is left to mapStretch.
  if (dx + dw < 0 || dy + dh < 0 || dw == 0 || dh == 0) {
    return;
  }
  prepareImage(image);
  if (getAlpha() == 0) {
    return;
  }
  auto *copy = static_cast<MemorySurface16 *>(image->getDisplayCopy());
  std::optional<AffineSpan> span =
      mapStretch(sx, sy, sw, sh, dx, dy, dw, dh, getClip());
  if (span) {
    drawTransformed16(target(), copy, *span, getAlpha(), image->hasAlpha);
  }
}

void Canvas16::drawStretchedSmooth(Surface *, int32_t, int32_t, int32_t,
                                   int32_t, int32_t, int32_t, int32_t,
                                   int32_t) {}

void Canvas16::drawSpan(int32_t x1, int32_t x2, int32_t y) {
  // The 16-bit form of the span: the packed colour, alpha bytes untouched.
  x1 += getOriginX();
  x2 += getOriginX();
  y += getOriginY();
  // Only fully opaque spans are drawn, and nothing is blended. x1 is included and x2 is not: a
  // span from 3 to 7 fills the four pixels 3 to 6.
  if (!insideClip(x1, y) || !insideClip(x2, y) || getAlpha() != OPAQUE_ALPHA ||
      x1 >= x2) {
    return;
  }
  MemorySurface16 *surface = target();
  surface->lock();
  if (surface->pixelWords() != nullptr) {
    uint16_t *row = surface->pixelWords() + surface->pixelIndex(x1, y);
    std::fill(row, row + (x2 - x1), packedColour);
  }
  surface->unlock();
}

void Canvas16::setColor(const Color &color) {
  // The base class keeps the full colour, while the packed form is computed once here so that
  // drawing need not convert per pixel.
  Canvas::setColor(color);
  packedColour = static_cast<uint16_t>(
      PixelFormat::pack(*target()->getPixelFormat(), color.value));
}
