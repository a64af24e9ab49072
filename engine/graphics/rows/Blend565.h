#pragma once

#include <cstdint>

// Pixel rules of 16-bit 5-6-5 targets: each field moves as
// d + floor((s - d) * e / 256), computed as (d * (256 - e) + s * e) >> 8.

inline uint32_t blendField(uint32_t d, uint32_t s, uint32_t e) {
  return (d * (256 - e) + s * e) >> 8;
}

inline uint16_t blend565(uint16_t d, uint16_t s, uint32_t e) {
  uint32_t red = blendField(d >> 11, s >> 11, e);
  uint32_t green = blendField((d >> 5) & 63, (s >> 5) & 63, e);
  uint32_t blue = blendField(d & 31, s & 31, e);
  return static_cast<uint16_t>(red << 11 | green << 5 | blue);
}
