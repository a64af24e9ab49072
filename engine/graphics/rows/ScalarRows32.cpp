#include "engine/graphics/rows/Blend32.h"
#include "engine/graphics/rows/RowWorkerSets.h"

#include <cstring>

// The reference forms of the 32-bit workers.

namespace {

template <typename Pixel> void eachPixel(const BlitRows &rows, Pixel pixel) {
  uint8_t *target = rows.target;
  const uint8_t *source = rows.source;
  for (int32_t row = 0; row < rows.height; ++row) {
    auto *d = reinterpret_cast<uint32_t *>(target);
    const auto *s = reinterpret_cast<const uint32_t *>(source);
    for (int32_t x = 0; x < rows.width; ++x) {
      d[x] = pixel(d[x], s[x]);
    }
    target += rows.targetPitch;
    source += rows.sourcePitch;
  }
}

void copyRows(const BlitRows &rows) {
  uint8_t *target = rows.target;
  const uint8_t *source = rows.source;
  for (int32_t row = 0; row < rows.height; ++row) {
    std::memmove(target, source, static_cast<size_t>(rows.width) * 4);
    target += rows.targetPitch;
    source += rows.sourcePitch;
  }
}

void opaqueRows(const BlitRows &rows) {
  eachPixel(rows, [](uint32_t d, uint32_t s) { return writePixel(d, s); });
}

void constantBlendRows(const BlitRows &rows, uint32_t alpha) {
  eachPixel(rows, [alpha](uint32_t d, uint32_t s) {
    return constantBlendPixel(d, s, alpha);
  });
}

constexpr uint32_t FULL_WEIGHT = 254;

// A pair is copied only when both effective alphas are 254 (both opaque at
// canvas alpha 255); every other pixel, the lone last one of an odd row
// included, is blended with its own weight. A weight of 0 leaves a pixel
// as it was, so a transparent pair needs no test of its own.
void alphaBlendRows(const BlitRows &rows, uint32_t alpha) {
  uint8_t *target = rows.target;
  const uint8_t *source = rows.source;
  for (int32_t row = 0; row < rows.height; ++row) {
    auto *d = reinterpret_cast<uint32_t *>(target);
    const auto *s = reinterpret_cast<const uint32_t *>(source);
    int32_t x = 0;
    for (; x + 1 < rows.width; x += 2) {
      uint32_t e0 = ((s[x] >> 24) * alpha) >> 8;
      uint32_t e1 = ((s[x + 1] >> 24) * alpha) >> 8;
      if (e0 == FULL_WEIGHT && e1 == FULL_WEIGHT) {
        d[x] = writePixel(d[x], s[x]);
        d[x + 1] = writePixel(d[x + 1], s[x + 1]);
      } else {
        d[x] = blendPixel(d[x], s[x], e0);
        d[x + 1] = blendPixel(d[x + 1], s[x + 1], e1);
      }
    }
    if (x < rows.width) {
      d[x] = blendPixel(d[x], s[x], ((s[x] >> 24) * alpha) >> 8);
    }
    target += rows.targetPitch;
    source += rows.sourcePitch;
  }
}

void maskRows(const MaskRows &rows, uint32_t colour, uint32_t alpha) {
  uint8_t *target = rows.target;
  const uint8_t *map = rows.map;
  for (int32_t row = 0; row < rows.height; ++row) {
    auto *d = reinterpret_cast<uint32_t *>(target);
    for (int32_t x = 0; x < rows.width; ++x) {
      d[x] = blendPixel(d[x], colour, (map[x] * alpha) >> 8);
    }
    target += rows.targetPitch;
    map += rows.mapPitch;
  }
}

} // namespace

const RowWorkers32 scalarRows32{copyRows, opaqueRows, constantBlendRows,
                                alphaBlendRows, maskRows};
