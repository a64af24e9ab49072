#pragma once

#include <cstdint>

// Pixel rules of 32-bit ARGB targets. A blend moves each colour byte d
// toward s as d + floor((s - d) * e / 256), which equals
// (d * (256 - e) + s * e) >> 8 with every term non-negative.

// Internal linkage on purpose: the AVX2 files compile these with wider
// instructions, and one shared inline copy could reach the other files.
namespace {

constexpr uint32_t ALPHA_MASK = 0xFF000000u;
constexpr uint32_t COLOUR_MASK = 0x00FFFFFFu;

inline uint32_t blendByte(uint32_t d, uint32_t s, uint32_t e) {
  return (d * (256 - e) + s * e) >> 8;
}

// The colour bytes blended at weight e; the target keeps its alpha byte.
inline uint32_t blendPixel(uint32_t d, uint32_t s, uint32_t e) {
  return (d & ALPHA_MASK) |
         blendByte((d >> 16) & 0xFF, (s >> 16) & 0xFF, e) << 16 |
         blendByte((d >> 8) & 0xFF, (s >> 8) & 0xFF, e) << 8 |
         blendByte(d & 0xFF, s & 0xFF, e);
}

// The colour bytes written; the target keeps its alpha byte.
inline uint32_t writePixel(uint32_t d, uint32_t s) {
  return (d & ALPHA_MASK) | (s & COLOUR_MASK);
}

// d + (s * a >> 8) - (d * a >> 8) on all four bytes.
inline uint32_t constantBlendPixel(uint32_t d, uint32_t s, uint32_t a) {
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t dc = (d >> shift) & 0xFF;
    uint32_t sc = (s >> shift) & 0xFF;
    result |= (dc + ((sc * a) >> 8) - ((dc * a) >> 8)) << shift;
  }
  return result;
}

// Effective weight of a source alpha at a canvas alpha: at most 254.
inline uint32_t effectiveAlpha(uint32_t sourceAlpha, uint32_t canvasAlpha) {
  return (sourceAlpha * canvasAlpha) >> 8;
}

constexpr uint32_t FULL_WEIGHT = 254;

// The per-pixel alpha rule on the pixels from `from` (even) to the end of a
// row: a pair is copied only when both weights are 254 (both opaque at
// canvas alpha 255); every other pixel, the lone last one of an odd row
// included, is blended with its own weight. A weight of 0 leaves a pixel
// as it was, so a transparent pair needs no test of its own.
inline void alphaBlendPairs(uint32_t *d, const uint32_t *s, int32_t from,
                            int32_t width, uint32_t alpha) {
  int32_t x = from;
  for (; x + 1 < width; x += 2) {
    uint32_t e0 = effectiveAlpha(s[x] >> 24, alpha);
    uint32_t e1 = effectiveAlpha(s[x + 1] >> 24, alpha);
    if (e0 == FULL_WEIGHT && e1 == FULL_WEIGHT) {
      d[x] = writePixel(d[x], s[x]);
      d[x + 1] = writePixel(d[x + 1], s[x + 1]);
    } else {
      d[x] = blendPixel(d[x], s[x], e0);
      d[x + 1] = blendPixel(d[x + 1], s[x + 1], e1);
    }
  }
  if (x < width) {
    d[x] = blendPixel(d[x], s[x], effectiveAlpha(s[x] >> 24, alpha));
  }
}

// The coverage-mask rule: each pixel moves toward the colour at its map
// byte times the canvas alpha.
inline void maskPixels(uint32_t *d, const uint8_t *map, int32_t from,
                       int32_t width, uint32_t colour, uint32_t alpha) {
  for (int32_t x = from; x < width; ++x) {
    d[x] = blendPixel(d[x], colour, effectiveAlpha(map[x], alpha));
  }
}

} // namespace
