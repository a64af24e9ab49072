#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Source positions in 12.20 fixed point: the pixel is the value shifted
// right by 20 (the floor), and the steps wrap as 32-bit words do.
constexpr int32_t FIXED_SHIFT = 20;
constexpr double FIXED_ONE = 1048576.0;

// Truncation toward zero that saturates instead of leaving the result to
// chance for values outside the 32-bit range (NaN gives 0).
inline int32_t truncToInt32(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  if (value >= 2147483647.0) {
    return std::numeric_limits<int32_t>::max();
  }
  if (value <= -2147483648.0) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(value);
}

// The pixel a fixed-point position falls in.
inline int32_t fixedToPixel(uint32_t position) {
  return static_cast<int32_t>(position) >> FIXED_SHIFT;
}

// The fraction of a fixed-point position, taken in single precision. The
// value stays below 2^11 in magnitude, so truncating through an integer is
// exact and needs no library call.
inline float fixedFraction(uint32_t position) {
  float value = static_cast<float>(static_cast<int32_t>(position)) /
                static_cast<float>(FIXED_ONE);
  return value - static_cast<float>(static_cast<int32_t>(value));
}
