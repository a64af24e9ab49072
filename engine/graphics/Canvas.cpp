/*
 * Turns drawing requests into pixel writes on the bound surface. A typical operation adds the
 * origin, tests or trims against the clip, locks the surface and then either overwrites or blends
 * each pixel, depending on the alpha. The overloads taking a Rect, points or a whole image only
 * unpack their arguments and call the full form. Transformed images are first mapped to a span and
 * then drawn by a shared routine, and filled paths are first turned into a coverage map. Colour,
 * alpha, origin, clip and font are state that stays in force from one call to the next.
 */
#include "engine/graphics/Canvas.h"

#include "engine/core/FastRound.h"
#include "engine/graphics/ChannelBits.h"
#include "engine/graphics/FixedPoint.h"
#include "engine/graphics/LineWalk.h"
#include "engine/graphics/Opacity.h"
#include "engine/graphics/PolygonSpans.h"
#include "engine/graphics/TransformMapping.h"
#include "engine/graphics/TransformedDraw32.h"
#include "engine/graphics/rows/Blend32.h"

#include <algorithm>

const TypeRecord Canvas::typeRecord{&RefCounted::typeRecord};

namespace {

// Clips one axis of a blit; false when nothing is left. Sums are taken in
// 64 bits so that extreme positions cannot overflow.
bool clipBlitAxis(int32_t &destination, int32_t &source, int32_t &size,
                  int32_t clipStart, int32_t clipSize, int32_t targetSize,
                  int32_t sourceSize) {
  // The end is trimmed before a negative start is moved up, so both cuts add up: source -3 with
  // size 20 in a source of 16 gives size 19, then source 0 and size 16. A start beyond the source
  // makes size negative, which the left and right test below rejects.
  if (int64_t{source} + size > sourceSize) {
    size = sourceSize - source;
  }
  if (source < 0) {
    destination -= source;
    size += source;
    source = 0;
  }
  // The visible part is the overlap of blit, clip and target. With destination -5, source 0, size
  // 16 and a clip and target of 0 to 100, left is 0 and right is 11, so the result is destination
  // 0, source 5, size 11.
  int64_t left = std::max<int64_t>({destination, 0, clipStart});
  int64_t right = std::min<int64_t>(
      {int64_t{destination} + size, int64_t{clipStart} + clipSize, targetSize});
  if (left >= right) {
    return false;
  }
  int64_t movedSource = source + (left - destination);
  if (movedSource >= sourceSize) {
    return false;
  }
  source = static_cast<int32_t>(movedSource);
  destination = static_cast<int32_t>(left);
  size = static_cast<int32_t>(right - left);
  return true;
}

// A value scaled by partial coverage: value / (255 / coverage), both
// divisions in floating point, truncated.
int32_t partialCoverage(int32_t value, int32_t coverage) {
  // Coverage must be above zero, which the callers check first. A value of 200 at coverage 128
  // gives 200 / 1.992, about 100.4, so 100.
  return truncToInt32(
      value / (static_cast<double>(PolygonSpans::FULL_COVERAGE) / coverage));
}

// Locks a 32-bit target for one operation; words is null when the lock
// gave no pixels.
class LockedTarget32 {
public:
  // Holds a plain pointer, so the surface must outlive this object. The destructor unlocks even
  // when words is null, and copying is deleted because a copy would unlock a second time.
  explicit LockedTarget32(Surface *surface) : surface(surface) {
    surface->lock();
    words = static_cast<uint32_t *>(surface->getPixels());
  }
  ~LockedTarget32() { surface->unlock(); }
  LockedTarget32(const LockedTarget32 &) = delete;
  LockedTarget32 &operator=(const LockedTarget32 &) = delete;

  // Does no checks: words must not be null, and the position must already be known to lie on the
  // surface.
  uint32_t &at(int32_t x, int32_t y) {
    return words[surface->pixelIndex(x, y)];
  }

  Surface *surface;
  uint32_t *words;
};

} // namespace

// The surface must not be null, as resetClip() reads its size right away.
Canvas::Canvas(Surface *target) : surface(target) { resetClip(); }

// An ordinary fill, so the current colour, alpha, origin and clip all apply; a shifted origin
// shifts the cleared area too.
void Canvas::clear() {
  fillRect(0, 0, surface->getWidth(), surface->getHeight());
}

// Takes surface coordinates, after the origin is added. The right and bottom edges are excluded: a
// clip with x 10 and w 5 accepts 10 to 14.
bool Canvas::insideClip(int32_t x, int32_t y) const {
  return x >= clip.x && x < clip.x + clip.w && y >= clip.y &&
         y < clip.y + clip.h;
}

void Canvas::drawPixel(int32_t x, int32_t y) {
  x += originX;
  y += originY;
  if (!insideClip(x, y) || alpha == 0) {
    return;
  }
  LockedTarget32 target(surface.get());
  if (target.words == nullptr) {
    return;
  }
  uint32_t &pixel = target.at(x, y);
  // Full alpha takes the plain write and needs no blending; alpha 0 has already returned above.
  pixel = alpha == OPAQUE_ALPHA
              ? writePixel(pixel, colour.value)
              : blendPixel(pixel, colour.value, static_cast<uint32_t>(alpha));
}

// Replaces one channel's byte and leaves the rest of the pixel. The canvas colour and alpha play
// no part here or in the other channel operations.
void Canvas::setChannelPixel(int32_t channel, int32_t value, int32_t x,
                             int32_t y) {
  x += originX;
  y += originY;
  if (!insideClip(x, y)) {
    return;
  }
  LockedTarget32 target(surface.get());
  if (target.words == nullptr) {
    return;
  }
  uint32_t &pixel = target.at(x, y);
  pixel = withChannelByte(pixel, lenientChannelShift(channel), value);
}

void Canvas::drawLine(PointF a, PointF b) {
  drawLine(fastRound(a.x), fastRound(a.y), fastRound(b.x), fastRound(b.y));
}

void Canvas::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  x1 += originX;
  y1 += originY;
  x2 += originX;
  y2 += originY;
  // The line is dropped whole, not shortened, if either end is outside. The clip is a rectangle,
  // so two ends inside it keep the points between them inside as well, and the walk needs no test
  // per pixel.
  if (!insideClip(x1, y1) || !insideClip(x2, y2) || alpha == 0) {
    return;
  }
  walkLine(x1, y1, x2, y2, [this](int32_t x, int32_t y) {
    LockedTarget32 target(surface.get());
    if (target.words == nullptr) {
      return;
    }
    uint32_t &pixel = target.at(x, y);
    pixel = alpha == OPAQUE_ALPHA
                ? writePixel(pixel, colour.value)
                : blendPixel(pixel, colour.value, static_cast<uint32_t>(alpha));
  });
}

void Canvas::setChannelLine(int32_t channel, int32_t value, PointF a,
                            PointF b) {
  setChannelLine(channel, value, fastRound(a.x), fastRound(a.y), fastRound(b.x),
                 fastRound(b.y));
}

void Canvas::setChannelLine(int32_t channel, int32_t value, int32_t x1,
                            int32_t y1, int32_t x2, int32_t y2) {
  x1 += originX;
  y1 += originY;
  x2 += originX;
  y2 += originY;
  if (!insideClip(x1, y1) || !insideClip(x2, y2)) {
    return;
  }
  // Looked up once, as the channel is the same along the whole line.
  int32_t shift = lenientChannelShift(channel);
  walkLine(x1, y1, x2, y2, [this, shift, value](int32_t x, int32_t y) {
    LockedTarget32 target(surface.get());
    if (target.words != nullptr) {
      uint32_t &pixel = target.at(x, y);
      pixel = withChannelByte(pixel, shift, value);
    }
  });
}

void Canvas::drawSmoothLine(PointF a, PointF b) {
  drawSmoothLine(a.x, a.y, b.x, b.y);
}

void Canvas::drawSmoothLine(float x1, float y1, float x2, float y2) {
  x1 += static_cast<float>(originX);
  y1 += static_cast<float>(originY);
  x2 += static_cast<float>(originX);
  y2 += static_cast<float>(originY);
  // The ends are rounded only for this test; the walk gets the unrounded positions, from which it
  // works out an opacity for each pixel.
  if (!insideClip(fastRound(x1), fastRound(y1)) ||
      !insideClip(fastRound(x2), fastRound(y2)) || alpha == 0) {
    return;
  }
  // The surface size is passed along because a smooth line can also touch pixels beside its path,
  // which the test of the ends does not cover.
  walkSmoothLine(x1, y1, x2, y2, surface->getWidth(), surface->getHeight(),
                 [this](int32_t x, int32_t y, int32_t opacity) {
                   LockedTarget32 target(surface.get());
                   if (target.words != nullptr) {
                     uint32_t &pixel = target.at(x, y);
                     pixel = blendPixel(pixel, colour.value,
                                        static_cast<uint32_t>(opacity));
                   }
                 });
}

void Canvas::drawRect(const Rect &rect) {
  drawRect(rect.x, rect.y, rect.w, rect.h);
}

void Canvas::drawRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  // The top and bottom rows include the corners and the sides leave them out, so a translucent
  // outline does not blend its corners twice. At y 10 with h 5, the rows are 10 and 14 and the
  // sides cover 11 to 13.
  fillRect(x, y, w, 1);
  fillRect(x, y + h - 1, w, 1);
  fillRect(x, y + 1, 1, h - 2);
  fillRect(x + w - 1, y + 1, 1, h - 2);
}

void Canvas::fillRect(const Rect &rect) {
  fillRect(rect.x, rect.y, rect.w, rect.h);
}

void Canvas::fillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  // The origin is added before the intersection because the clip is in surface coordinates. What
  // remains lies inside the clip, so the loops run without a test per pixel.
  Rect area = intersectRect(Rect{x + originX, y + originY, w, h}, clip);
  if (area.isEmpty() || alpha == 0) {
    return;
  }
  LockedTarget32 target(surface.get());
  if (target.words == nullptr) {
    return;
  }
  auto weight = static_cast<uint32_t>(alpha);
  for (int32_t row = area.y; row < area.y + area.h; ++row) {
    // The position is looked up once per row; within a row the pixels are consecutive words.
    uint32_t *pixel = &target.at(area.x, row);
    for (int32_t column = 0; column < area.w; ++column) {
      pixel[column] = weight == OPAQUE_ALPHA
                          ? writePixel(pixel[column], colour.value)
                          : blendPixel(pixel[column], colour.value, weight);
    }
  }
}

void Canvas::fillChannelRect(int32_t channel, int32_t value, int32_t x,
                             int32_t y, int32_t w, int32_t h) {
  // Trimmed like fillRect(), but with no early return for alpha 0, since alpha is not used.
  Rect area = intersectRect(Rect{x + originX, y + originY, w, h}, clip);
  if (area.isEmpty()) {
    return;
  }
  LockedTarget32 target(surface.get());
  if (target.words == nullptr) {
    return;
  }
  int32_t shift = lenientChannelShift(channel);
  for (int32_t row = area.y; row < area.y + area.h; ++row) {
    uint32_t *pixel = &target.at(area.x, row);
    for (int32_t column = 0; column < area.w; ++column) {
      pixel[column] = withChannelByte(pixel[column], shift, value);
    }
  }
}

void Canvas::fillChannelRect(int32_t channel, int32_t value, const Rect &rect) {
  fillChannelRect(channel, value, rect.x, rect.y, rect.w, rect.h);
}

// Covers an area as large as the surface starting at x, y; the clip cuts off what runs past the
// edges.
void Canvas::fillChannel(int32_t channel, int32_t value, int32_t x, int32_t y) {
  fillChannelRect(channel, value, x, y, surface->getWidth(),
                  surface->getHeight());
}

void Canvas::drawImage(Surface *image, int32_t x, int32_t y,
                       const Rect &source) {
  drawImage(image, x, y, source.x, source.y, source.w, source.h);
}

// The image is read for its size, so it must not be null; the same holds for the other whole-image
// and whole-map overloads.
void Canvas::drawImage(Surface *image, int32_t x, int32_t y) {
  drawImage(image, x, y, 0, 0, image->getWidth(), image->getHeight());
}

void Canvas::drawMask(ChannelMap *map, int32_t x, int32_t y,
                      const Rect &source) {
  drawMask(map, x, y, source.x, source.y, source.w, source.h);
}

void Canvas::drawMask(ChannelMap *map, int32_t x, int32_t y) {
  drawMask(map, x, y, 0, 0, map->width, map->height);
}

void Canvas::copyChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                         const Rect &source) {
  copyChannel(image, channel, x, y, source.x, source.y, source.w, source.h);
}

void Canvas::copyChannel(Surface *image, int32_t channel, int32_t x,
                         int32_t y) {
  copyChannel(image, channel, x, y, 0, 0, image->getWidth(),
              image->getHeight());
}

void Canvas::writeChannel(ChannelMap *map, int32_t channel, int32_t x,
                          int32_t y, const Rect &source) {
  writeChannel(map, channel, x, y, source.x, source.y, source.w, source.h);
}

void Canvas::writeChannel(ChannelMap *map, int32_t channel, int32_t x,
                          int32_t y) {
  writeChannel(map, channel, x, y, 0, 0, map->width, map->height);
}

void Canvas::minChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                        const Rect &source) {
  minChannel(image, channel, x, y, source.x, source.y, source.w, source.h);
}

void Canvas::minChannel(Surface *image, int32_t channel, int32_t x, int32_t y) {
  minChannel(image, channel, x, y, 0, 0, image->getWidth(), image->getHeight());
}

void Canvas::maxChannel(Surface *image, int32_t channel, int32_t x, int32_t y,
                        const Rect &source) {
  maxChannel(image, channel, x, y, source.x, source.y, source.w, source.h);
}

void Canvas::maxChannel(Surface *image, int32_t channel, int32_t x, int32_t y) {
  maxChannel(image, channel, x, y, 0, 0, image->getWidth(), image->getHeight());
}

// Draws nothing without a font. The position is passed on without the origin, since the font
// receives this canvas to draw with.
void Canvas::drawText(const std::u16string &text, int32_t x, int32_t y) {
  if (font) {
    font->drawText(this, text, x, y);
  }
}

// Fills from x1 up to but not including x2, and only at full alpha. Like a line, the span is
// dropped whole when either end is outside the clip.
void Canvas::drawSpan(int32_t x1, int32_t x2, int32_t y) {
  x1 += originX;
  x2 += originX;
  y += originY;
  if (!insideClip(x1, y) || !insideClip(x2, y) || alpha != OPAQUE_ALPHA ||
      x1 >= x2) {
    return;
  }
  LockedTarget32 target(surface.get());
  if (target.words == nullptr) {
    return;
  }
  uint32_t *row = &target.at(x1, y);
  // The alpha byte of the first pixel is used for the entire span, so that one word can be
  // repeated over it.
  uint32_t word = (colour.value & COLOUR_MASK) | (row[0] & ALPHA_MASK);
  std::fill(row, row + (x2 - x1), word);
}

void Canvas::setColor(const Color &color) { colour.value = color.value; }

Color Canvas::getColor() const { return Color(colour.value); }

void Canvas::setAlpha(int32_t value) {
  // The range kept here is what lets the drawing code cast alpha to unsigned and compare it with
  // OPAQUE_ALPHA directly.
  alpha = std::clamp(value, 0, OPAQUE_ALPHA);
}

int32_t Canvas::getAlpha() const { return alpha; }

void Canvas::setOriginX(int32_t x) { originX = x; }

int32_t Canvas::getOriginX() const { return originX; }

void Canvas::setOriginY(int32_t y) { originY = y; }

int32_t Canvas::getOriginY() const { return originY; }

// Goes through the virtual setters, as the translate methods do, so an override of setOriginX() or
// setOriginY() sees these changes too.
void Canvas::setOrigin(int32_t x, int32_t y) {
  setOriginX(x);
  setOriginY(y);
}

void Canvas::translateX(int32_t dx) { setOriginX(getOriginX() + dx); }

void Canvas::translateY(int32_t dy) { setOriginY(getOriginY() + dy); }

void Canvas::translate(int32_t dx, int32_t dy) {
  translateX(dx);
  translateY(dy);
}

// Reads the surface's current size and ignores the origin.
void Canvas::resetClip() {
  clip = Rect{0, 0, surface->getWidth(), surface->getHeight()};
}

void Canvas::setClip(const Rect &rect) {
  // Starting from the full surface lets the new clip be larger than the old one while still ending
  // at the surface's edges. On a surface 640 wide, x 600 with w 100 leaves a width of 40.
  resetClip();
  intersectClip(rect);
}

void Canvas::setClip(int32_t x, int32_t y, int32_t w, int32_t h) {
  resetClip();
  intersectClip(x, y, w, h);
}

// Can only shrink the clip. To undo it, keep the result of getClip() beforehand and pass it to
// setClip().
void Canvas::intersectClip(const Rect &rect) {
  clip = intersectRect(clip, rect);
}

void Canvas::intersectClip(int32_t x, int32_t y, int32_t w, int32_t h) {
  clip = intersectRect(clip, Rect{x, y, w, h});
}

Rect Canvas::getClip() const { return clip; }

void Canvas::setFont(CanvasFont *newFont) { font = newFont; }

CanvasFont *Canvas::getFont() const { return font.get(); }

Surface *Canvas::getSurface() const { return surface.get(); }

// The result is the reverse of clipBlitAxis(): true means skip the blit. In that case area may
// already be trimmed on one axis and must not be used.
bool Canvas::clipBlit(int32_t sourceWidth, int32_t sourceHeight,
                      BlitArea &area) const {
  int32_t targetWidth = surface->getWidth();
  int32_t targetHeight = surface->getHeight();
  if (area.dx >= targetWidth ||
      !clipBlitAxis(area.dx, area.sx, area.sw, clip.x, clip.w, targetWidth,
                    sourceWidth)) {
    return true;
  }
  if (area.dy >= targetHeight ||
      !clipBlitAxis(area.dy, area.sy, area.sh, clip.y, clip.h, targetHeight,
                    sourceHeight)) {
    return true;
  }
  return false;
}

void Canvas::drawRotatedScaled(Surface *image, double angle, double scale,
                               int32_t x, int32_t y, int32_t pivotX,
                               int32_t pivotY) {
  drawRotatedScaledSampled(image, angle, scale, x, y, pivotX, pivotY, false);
}

void Canvas::drawRotatedScaledSmooth(Surface *image, double angle, double scale,
                                     int32_t x, int32_t y, int32_t pivotX,
                                     int32_t pivotY) {
  drawRotatedScaledSampled(image, angle, scale, x, y, pivotX, pivotY, true);
}

void Canvas::drawRotatedScaledSampled(Surface *image, double angle,
                                      double scale, int32_t x, int32_t y,
                                      int32_t pivotX, int32_t pivotY,
                                      bool smooth) {
  constexpr double SMALLEST_SCALE = static_cast<double>(0.0001f);
  // Scales around zero are refused on both sides, while a clearly negative scale goes on to the
  // mapping. The image must be 32-bit ARGB, as the shared drawing routine works on such pixels.
  if ((scale >= -SMALLEST_SCALE && scale <= SMALLEST_SCALE) || alpha == 0 ||
      !isArgb32(image)) {
    return;
  }
  // The origin is added here, so both public versions pass their position unchanged. No span means
  // nothing is drawn.
  std::optional<AffineSpan> span =
      mapRotateScale(angle, scale, x + originX, y + originY, pivotX, pivotY,
                     image->getWidth(), image->getHeight(), clip);
  if (span) {
    drawTransformed32(surface.get(), image, *span, alpha, smooth);
  }
}

void Canvas::drawStretched(Surface *image, int32_t sx, int32_t sy, int32_t sw,
                           int32_t sh, int32_t dx, int32_t dy, int32_t dw,
                           int32_t dh) {
  // Unlike the rotated versions, the stretched ones add the origin themselves, because
  // drawStretchedSampled() expects surface coordinates. Adding it there as well would shift the
  // image twice.
  dx += originX;
  dy += originY;
  if (dx + dw < 0 || dy + dh < 0) {
    return;
  }
  drawStretchedSampled(image, sx, sy, sw, sh, dx, dy, dw, dh, false);
}

void Canvas::drawStretchedSmooth(Surface *image, int32_t sx, int32_t sy,
                                 int32_t sw, int32_t sh, int32_t dx, int32_t dy,
                                 int32_t dw, int32_t dh) {
  drawStretchedSampled(image, sx, sy, sw, sh, dx + originX, dy + originY, dw,
                       dh, true);
}

void Canvas::drawStretchedSampled(Surface *image, int32_t sx, int32_t sy,
                                  int32_t sw, int32_t sh, int32_t dx,
                                  int32_t dy, int32_t dw, int32_t dh,
                                  bool smooth) {
  // Only a size of exactly zero is refused here; negative sizes are left to the mapping.
  if (dw == 0 || dh == 0 || alpha == 0 || !isArgb32(image)) {
    return;
  }
  std::optional<AffineSpan> span =
      mapStretch(sx, sy, sw, sh, dx, dy, dw, dh, clip);
  if (span) {
    drawTransformed32(surface.get(), image, *span, alpha, smooth);
  }
}

void Canvas::drawPath(const Path &path, bool smooth) {
  // Joins neighbouring points, so n points give n - 1 lines and the last is not joined back to the
  // first. Fewer than two points draw nothing.
  for (int32_t i = 0; i + 1 < path.count(); ++i) {
    const PointF &a = path.point(i);
    const PointF &b = path.point(i + 1);
    // True when exactly one coordinate matches, that is for horizontal and vertical lines, which
    // need no smoothing. Two equal points give false and take the smooth route if smooth is set.
    bool straight = (a.y == b.y) != (a.x == b.x);
    if (!smooth || straight) {
      drawLine(a, b);
    } else {
      drawSmoothLine(a, b);
    }
  }
}

namespace {

// The map has one entry per surface pixel. Softening works on the rasterised result, so it must
// come second.
PolygonSpans coverageOf(const Path &path, bool smooth, Surface *surface) {
  PolygonSpans spans(surface->getWidth(), surface->getHeight());
  spans.rasterise(path);
  if (smooth) {
    spans.soften(path);
  }
  return spans;
}

} // namespace

// Uses the canvas alpha to carry coverage: each covered pixel gets a scaled alpha and goes through
// drawPixel(), which adds the origin, tests the clip and takes its own lock. A canvas that
// overrides drawPixel() can therefore use this method unchanged.
void Canvas::fillPath(const Path &path, bool smooth) {
  if (path.count() == 0) {
    return;
  }
  PolygonSpans spans = coverageOf(path, smooth, surface.get());
  int32_t saved = getAlpha();
  for (int32_t y = 0; y < spans.getHeight(); ++y) {
    for (int32_t x = 0; x < spans.getWidth(); ++x) {
      int32_t covered = spans.at(x, y);
      if (covered <= 0) {
        continue;
      }
      // Scales from the saved alpha, not the current one, so the reductions do not build up from
      // pixel to pixel. A saved alpha of 200 at coverage 128 draws with 100.
      setAlpha(covered >= PolygonSpans::FULL_COVERAGE
                   ? saved
                   : partialCoverage(saved, covered));
      drawPixel(x, y);
    }
  }
  // Without this, later drawing would keep the alpha of the last edge pixel.
  setAlpha(saved);
}

void Canvas::fillPathChannel(int32_t channel, int32_t value, const Path &path,
                             bool smooth) {
  // An unknown channel gives no shift and ends the call, whereas the lenient lookup used by the
  // other channel operations yields a shift for any number.
  std::optional<int32_t> shift = exactChannelShift(channel);
  if (path.count() == 0 || !shift) {
    return;
  }
  PolygonSpans spans = coverageOf(path, smooth, surface.get());
  LockedTarget32 target(surface.get());
  if (target.words == nullptr) {
    return;
  }
  for (int32_t y = 0; y < spans.getHeight(); ++y) {
    for (int32_t x = 0; x < spans.getWidth(); ++x) {
      int32_t covered = spans.at(x, y);
      if (covered > 0) {
        // Coverage positions index the surface directly here, without the detour through
        // drawPixel().
        uint32_t &pixel = target.at(x, y);
        // At an edge the value itself is scaled and stored; it is not mixed with the old byte. A
        // value of 200 at coverage 128 stores 100.
        pixel = withChannelByte(pixel, *shift,
                                covered >= PolygonSpans::FULL_COVERAGE
                                    ? value
                                    : partialCoverage(value, covered));
      }
    }
  }
  // Reached once the lock has given pixels, even if the path covered none of them.
  surface->changed = true;
}
