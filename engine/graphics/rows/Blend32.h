#pragma once

#include <cstdint>

// Pixel rules of 32-bit ARGB targets. A blend moves each colour byte d
// toward s as d + floor((s - d) * e / 256), which equals
// (d * (256 - e) + s * e) >> 8 with every term non-negative.

constexpr uint32_t ALPHA_MASK = 0xFF000000u;
constexpr uint32_t COLOUR_MASK = 0x00FFFFFFu;
constexpr uint32_t OPAQUE = 255;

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
