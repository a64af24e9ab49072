/*
 * Turns a rotation with scale, or a stretch, into a clipped target box plus fixed-point steps
 * through the image. Both functions first clip the box and return nothing if it is empty, then
 * compute the image position of the box's first pixel and the change per column and row. A drawing
 * loop can then walk the box by additions alone.
 */
#include "engine/graphics/TransformMapping.h"

#include "engine/graphics/FixedPoint.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float BOX_START = 2147483648.0f;

// Positions and steps are kept modulo 2^32, so negative offsets multiply and add without signed
// overflow and still give the right low 32 bits.
uint32_t wrap(int64_t value) { return static_cast<uint32_t>(value); }

} // namespace

std::optional<AffineSpan> mapRotateScale(double angle, double scale, int32_t x,
                                         int32_t y, int32_t pivotX,
                                         int32_t pivotY, int32_t imageWidth,
                                         int32_t imageHeight,
                                         const Rect &clip) {
  double c = std::cos(angle);
  double s = std::sin(angle);
  // This keeps the pivot fixed: at angle 0, scale 2 and pivotX 10 the shift is 20, so the image
  // origin lands at x - 10.
  int32_t shiftX = truncToInt32((pivotX * c + pivotY * s) * scale);
  int32_t shiftY = truncToInt32((pivotY * c - pivotX * s) * scale);
  int32_t originX = x + pivotX - shiftX;
  int32_t originY = y + pivotY - shiftY;

  auto cs = static_cast<float>(c * scale);
  auto sn = static_cast<float>(s * scale);
  float minX = BOX_START;
  float minY = BOX_START;
  float maxX = -BOX_START;
  float maxY = -BOX_START;
  const float cornersU[] = {0.0f, static_cast<float>(imageWidth), 0.0f,
                            static_cast<float>(imageWidth)};
  const float cornersV[] = {0.0f, 0.0f, static_cast<float>(imageHeight),
                            static_cast<float>(imageHeight)};
  for (int corner = 0; corner < 4; ++corner) {
    float u = cornersU[corner];
    float v = cornersV[corner];
    float cornerX = static_cast<float>(originX) + (u * cs + v * sn);
    float cornerY = static_cast<float>(originY) + (v * cs - u * sn);
    minX = std::min(minX, cornerX);
    maxX = std::max(maxX, cornerX);
    minY = std::min(minY, cornerY);
    maxY = std::max(maxY, cornerY);
  }
  int32_t left = truncToInt32(minX);
  int32_t top = truncToInt32(minY);
  int32_t boxWidth = truncToInt32(static_cast<double>(maxX - minX));
  int32_t boxHeight = truncToInt32(static_cast<double>(maxY - minY));

  int32_t clippedLeft = std::max(left, clip.x);
  int32_t clippedTop = std::max(top, clip.y);
  // The sums are 64-bit because a position plus a size can exceed int32.
  int64_t right =
      std::min<int64_t>(int64_t{left} + boxWidth, int64_t{clip.x} + clip.w);
  int64_t bottom =
      std::min<int64_t>(int64_t{top} + boxHeight, int64_t{clip.y} + clip.h);
  if (right <= clippedLeft || bottom <= clippedTop) {
    return std::nullopt;
  }

  // A scale of 0 never gets here, since all corners then coincide and the box is empty.
  double inverse = 1.0 / scale;
  uint32_t du = wrap(truncToInt32(std::cos(-angle) * inverse * FIXED_ONE));
  uint32_t dv = wrap(truncToInt32(std::sin(-angle) * inverse * FIXED_ONE));
  uint32_t px = wrap(int64_t{clippedLeft} - originX);
  uint32_t py = wrap(int64_t{clippedTop} - originY);

  AffineSpan span;
  span.box =
      Rect{clippedLeft, clippedTop, static_cast<int32_t>(right - clippedLeft),
           static_cast<int32_t>(bottom - clippedTop)};
  // The inverse rotation is applied to the first visible pixel, so clipping on the left or top
  // skips image content instead of shifting it.
  span.u = px * du + py * dv;
  span.v = py * du - px * dv;
  span.uPerColumn = du;
  span.vPerColumn = 0u - dv;
  span.uPerRow = dv;
  span.vPerRow = du;
  return span;
}

std::optional<AffineSpan> mapStretch(int32_t sx, int32_t sy, int32_t sw,
                                     int32_t sh, int32_t dx, int32_t dy,
                                     int32_t dw, int32_t dh, const Rect &clip) {
  int32_t left = std::max(dx, clip.x);
  int32_t top = std::max(dy, clip.y);
  int64_t right = std::min<int64_t>(int64_t{dx} + dw, int64_t{clip.x} + clip.w);
  int64_t bottom =
      std::min<int64_t>(int64_t{dy} + dh, int64_t{clip.y} + clip.h);
  if (right <= left || bottom <= top) {
    return std::nullopt;
  }
  // Any dw or dh that is not positive has already given an empty box, so neither division is by 0.
  uint32_t stepX = wrap(truncToInt32(static_cast<double>(sw) / dw * FIXED_ONE));
  uint32_t stepY = wrap(truncToInt32(static_cast<double>(sh) / dh * FIXED_ONE));

  AffineSpan span;
  span.box = Rect{left, top, static_cast<int32_t>(right - left),
                  static_cast<int32_t>(bottom - top)};
  // With sw 50, dw 100, dx -10 and clip.x 0, ten columns are cut off at half a pixel each, so u
  // starts at sx + 5.
  span.u = (wrap(sx) << FIXED_SHIFT) + wrap(int64_t{left} - dx) * stepX;
  span.v = (wrap(sy) << FIXED_SHIFT) + wrap(int64_t{top} - dy) * stepY;
  span.uPerColumn = stepX;
  span.vPerRow = stepY;
  return span;
}
