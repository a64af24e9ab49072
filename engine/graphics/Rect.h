#pragma once

#include <cstdint>

// A rectangle in pixels; empty when w or h is not above 0. Nothing normalises
// negative sizes.
struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;

  bool isEmpty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const Rect &, const Rect &) = default;
};

// The overlap of two rectangles; its width or height may come out zero or
// negative, which callers treat as empty.
Rect intersectRect(const Rect &a, const Rect &b);
