/*
 * Applies the 5-6-5 rules of Blend565.h to whole rows, one pixel or group at a time. Each lambda
 * starts its rule at index 0, where the SIMD workers pass the index they have reached, so a change
 * to a rule reaches both.
 */
#include "engine/graphics/rows/Blend565.h"
#include "engine/graphics/rows/RowLoop.h"
#include "engine/graphics/rows/RowWorkerSets.h"

// The reference forms of the 16-bit workers. None writes the target's
// alpha bytes.

namespace {

void alphaBlendRows(const BlitRows16 &rows) {
  forEachRow16(rows, [&rows](uint16_t *d, const uint16_t *s, const uint8_t *a) {
    // Groups count from index 0: a row of five is one group and a lone pixel, which is copied if
    // opaque whatever the group holds.
    alphaBlendGroups(d, s, a, 0, rows.width);
  });
}

void alphaBlendScaledRows(const BlitRows16 &rows, uint32_t alpha) {
  forEachRow16(
      rows, [&rows, alpha](uint16_t *d, const uint16_t *s, const uint8_t *a) {
        alphaBlendScaled565(d, s, a, 0, rows.width, alpha);
      });
}

void constantBlendRows(const BlitRows16 &rows, uint32_t alpha) {
  forEachRow16(rows,
               [&rows, alpha](uint16_t *d, const uint16_t *s, const uint8_t *) {
                 constantBlend565(d, s, 0, rows.width, alpha);
               });
}

void maskRows(const MaskRows &rows, uint16_t colour, uint32_t alpha) {
  forEachMaskRow<uint16_t>(
      rows, [&rows, colour, alpha](uint16_t *d, const uint8_t *map) {
        mask565(d, map, 0, rows.width, colour, alpha);
      });
}

} // namespace

const RowWorkers16 scalarRows16{copyRows16, alphaBlendRows,
                                alphaBlendScaledRows, constantBlendRows,
                                maskRows};
