#pragma once

#include "engine/graphics/rows/RowWorkers.h"

#include <cstring>

// Row stepping shared by every worker: each pointer moves by its own pitch.

// Internal linkage on purpose: the AVX2 files compile these with wider
// instructions, and one shared inline copy could reach the other files.
namespace {

// Asks for the target's next row ahead of time: rows of a large target lie a
// pitch apart, a stride the hardware does not foresee for short rows, and the
// blends wait on reading the target.
inline void prefetchRow(const uint8_t *row, int32_t bytes) {
  constexpr int32_t CACHE_LINE = 64;
  for (int32_t offset = 0; offset < bytes; offset += CACHE_LINE) {
    __builtin_prefetch(row + offset, 1);
  }
}

template <typename Row> void forEachRow32(const BlitRows &rows, Row row) {
  uint8_t *target = rows.target;
  const uint8_t *source = rows.source;
  for (int32_t line = 0; line < rows.height; ++line) {
    if (line + 1 < rows.height) {
      prefetchRow(target + rows.targetPitch, rows.width * 4);
    }
    row(reinterpret_cast<uint32_t *>(target),
        reinterpret_cast<const uint32_t *>(source));
    target += rows.targetPitch;
    source += rows.sourcePitch;
  }
}

template <typename Row> void forEachRow16(const BlitRows16 &rows, Row row) {
  uint8_t *target = rows.target;
  const uint8_t *source = rows.source;
  const uint8_t *alpha = rows.sourceAlpha;
  for (int32_t line = 0; line < rows.height; ++line) {
    if (line + 1 < rows.height) {
      prefetchRow(target + rows.targetPitch, rows.width * 2);
    }
    row(reinterpret_cast<uint16_t *>(target),
        reinterpret_cast<const uint16_t *>(source), alpha);
    target += rows.targetPitch;
    source += rows.sourcePitch;
    if (alpha != nullptr) {
      alpha += rows.sourceAlphaPitch;
    }
  }
}

template <typename Pixel, typename Row>
void forEachMaskRow(const MaskRows &rows, Row row) {
  uint8_t *target = rows.target;
  const uint8_t *map = rows.map;
  for (int32_t line = 0; line < rows.height; ++line) {
    row(reinterpret_cast<Pixel *>(target), map);
    target += rows.targetPitch;
    map += rows.mapPitch;
  }
}

// Copies are memory moves at every instruction level.
inline void copyRows32(const BlitRows &rows) {
  forEachRow32(rows, [&rows](uint32_t *d, const uint32_t *s) {
    std::memmove(d, s, static_cast<size_t>(rows.width) * sizeof(uint32_t));
  });
}

inline void copyRows16(const BlitRows16 &rows) {
  forEachRow16(rows, [&rows](uint16_t *d, const uint16_t *s, const uint8_t *) {
    std::memmove(d, s, static_cast<size_t>(rows.width) * sizeof(uint16_t));
  });
}

} // namespace
