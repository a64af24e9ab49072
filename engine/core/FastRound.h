#pragma once

#include <bit>
#include <cstdint>

// Float to the nearest integer, halves to the even neighbour. Adding
// 2^52 + 2^31 in double precision leaves the rounded value, offset by 2^31,
// in the low 32 bits of the sum; larger magnitudes wrap as those bits do.
// Written with constants and a bit cast so that neither lazy statics nor
// fast-math reassociation can change the result.
inline int32_t fastRound(float value) {
  constexpr double ROUNDING_BIAS = 4503599627370496.0 + 2147483648.0;
  double biased = static_cast<double>(value) + ROUNDING_BIAS;
  auto lowBits = static_cast<uint32_t>(std::bit_cast<uint64_t>(biased));
  return static_cast<int32_t>(lowBits - 0x80000000u);
}
