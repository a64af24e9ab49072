/*
 * Paints 32-bit rows in plain integer code by handing a row body to a loop from RowLoop.h, which
 * passes it the pointers of each row. The bodies start at column 0 and leave the arithmetic to the
 * pixel rules of Blend32.h, which the SSE2 workers also use for their row ends.
 */
#include "engine/graphics/rows/Blend32.h"
#include "engine/graphics/rows/RowLoop.h"
#include "engine/graphics/rows/RowWorkerSets.h"

// The reference forms of the 32-bit workers.

namespace {

void opaqueRows(const BlitRows &rows) {
  forEachRow32(rows, [&rows](uint32_t *d, const uint32_t *s) {
    for (int32_t x = 0; x < rows.width; ++x) {
      d[x] = writePixel(d[x], s[x]);
    }
  });
}

void constantBlendRows(const BlitRows &rows, uint32_t alpha) {
  forEachRow32(rows, [&rows, alpha](uint32_t *d, const uint32_t *s) {
    for (int32_t x = 0; x < rows.width; ++x) {
      d[x] = constantBlendPixel(d[x], s[x], alpha);
    }
  });
}

void alphaBlendRows(const BlitRows &rows, uint32_t alpha) {
  forEachRow32(rows, [&rows, alpha](uint32_t *d, const uint32_t *s) {
    alphaBlendPairs(d, s, 0, rows.width, alpha);
  });
}

void maskRows(const MaskRows &rows, uint32_t colour, uint32_t alpha) {
  forEachMaskRow<uint32_t>(
      rows, [&rows, colour, alpha](uint32_t *d, const uint8_t *map) {
        maskPixels(d, map, 0, rows.width, colour, alpha);
      });
}

} // namespace

// Filled by position: constantBlendRows and alphaBlendRows share a signature, so swapping them
// would still compile.
const RowWorkers32 scalarRows32{copyRows32, opaqueRows, constantBlendRows,
                                alphaBlendRows, maskRows};
