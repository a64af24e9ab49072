#pragma once

#include "engine/graphics/Rect.h"

#include <cstdint>

// The target box of a transformed draw and the fixed-point source position
// of its first pixel, with the steps per column and per row.
struct AffineSpan {
  Rect box;
  uint32_t u = 0;
  uint32_t v = 0;
  uint32_t uPerColumn = 0;
  uint32_t vPerColumn = 0;
  uint32_t uPerRow = 0;
  uint32_t vPerRow = 0;
};

// Calls sample(target x, target y, source u, source v) for every pixel of
// the box, u and v in fixed point.
template <typename Sample>
void walkAffineSpan(const AffineSpan &span, Sample sample) {
  uint32_t rowU = span.u;
  uint32_t rowV = span.v;
  for (int32_t y = span.box.y; y < span.box.y + span.box.h; ++y) {
    uint32_t u = rowU;
    uint32_t v = rowV;
    for (int32_t x = span.box.x; x < span.box.x + span.box.w; ++x) {
      sample(x, y, u, v);
      u += span.uPerColumn;
      v += span.vPerColumn;
    }
    rowU += span.uPerRow;
    rowV += span.vPerRow;
  }
}
