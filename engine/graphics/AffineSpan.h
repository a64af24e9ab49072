#pragma once

#include "engine/graphics/Rect.h"

#include <cstddef>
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

// Calls sample(target index, source u, source v) for every pixel of the
// box, u and v in fixed point; the index starts at the box's first pixel
// and moves by rowStride words from row to row.
template <typename Sample>
void walkAffineSpan(const AffineSpan &span, ptrdiff_t firstIndex,
                    ptrdiff_t rowStride, Sample sample) {
  uint32_t rowU = span.u;
  uint32_t rowV = span.v;
  ptrdiff_t rowIndex = firstIndex;
  for (int32_t y = 0; y < span.box.h; ++y) {
    uint32_t u = rowU;
    uint32_t v = rowV;
    for (int32_t x = 0; x < span.box.w; ++x) {
      sample(rowIndex + x, u, v);
      u += span.uPerColumn;
      v += span.vPerColumn;
    }
    rowU += span.uPerRow;
    rowV += span.vPerRow;
    rowIndex += rowStride;
  }
}
