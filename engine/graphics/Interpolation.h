#pragma once

#include <cstdint>

// The share of a duration that has passed, as the floating-point quotient
// of the two times; eased at both ends when smooth.
inline float progressOf(int32_t elapsed, int32_t duration, bool smooth) {
  float t = static_cast<float>(elapsed) / static_cast<float>(duration);
  return smooth ? t * t * (3.0f - 2.0f * t) : t;
}

// Positions and alphas are cut toward zero.
inline int32_t truncated(float value) { return static_cast<int32_t>(value); }
