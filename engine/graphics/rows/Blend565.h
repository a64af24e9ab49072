#pragma once

#include "engine/graphics/Opacity.h"

#include <cstdint>

// Pixel rules of 16-bit 5-6-5 targets: each field moves as
// d + floor((s - d) * e / 256), computed as (d * (256 - e) + s * e) >> 8.

// Internal linkage on purpose: the AVX2 files compile these with wider
// instructions, and one shared inline copy could reach the other files.
namespace {

inline uint32_t blendField(uint32_t d, uint32_t s, uint32_t e) {
  return (d * (256 - e) + s * e) >> 8;
}

inline uint16_t blend565(uint16_t d, uint16_t s, uint32_t e) {
  uint32_t red = blendField(d >> 11, s >> 11, e);
  uint32_t green = blendField((d >> 5) & 63, (s >> 5) & 63, e);
  uint32_t blue = blendField(d & 31, s & 31, e);
  return static_cast<uint16_t>(red << 11 | green << 5 | blue);
}

constexpr int32_t GROUP_OF_FOUR = 4;

// The per-pixel alpha rule at canvas alpha 255 from `from` (a multiple of
// four) to the end of a row: a group of four opaque pixels is copied, in a
// mixed group even an opaque pixel is blended at 255 (one step short), and
// the up to three pixels after the last group are copied when opaque.
inline void alphaBlendGroups(uint16_t *d, const uint16_t *s, const uint8_t *a,
                             int32_t from, int32_t width) {
  int32_t x = from;
  for (; x + GROUP_OF_FOUR <= width; x += GROUP_OF_FOUR) {
    bool opaque = a[x] == OPAQUE_ALPHA && a[x + 1] == OPAQUE_ALPHA &&
                  a[x + 2] == OPAQUE_ALPHA && a[x + 3] == OPAQUE_ALPHA;
    for (int32_t i = x; i < x + GROUP_OF_FOUR; ++i) {
      d[i] = opaque ? s[i] : blend565(d[i], s[i], a[i]);
    }
  }
  for (; x < width; ++x) {
    d[x] = a[x] == OPAQUE_ALPHA ? s[x] : blend565(d[x], s[x], a[x]);
  }
}

inline void alphaBlendScaled565(uint16_t *d, const uint16_t *s,
                                const uint8_t *a, int32_t from, int32_t width,
                                uint32_t alpha) {
  for (int32_t x = from; x < width; ++x) {
    d[x] = blend565(d[x], s[x], (a[x] * alpha) >> 8);
  }
}

inline void constantBlend565(uint16_t *d, const uint16_t *s, int32_t from,
                             int32_t width, uint32_t alpha) {
  for (int32_t x = from; x < width; ++x) {
    d[x] = blend565(d[x], s[x], alpha);
  }
}

inline void mask565(uint16_t *d, const uint8_t *map, int32_t from,
                    int32_t width, uint16_t colour, uint32_t alpha) {
  for (int32_t x = from; x < width; ++x) {
    d[x] = blend565(d[x], colour, (map[x] * alpha) >> 8);
  }
}

} // namespace
