/*
 * Blends and masks 16-bit rows in two steps: an SSE2 span covers as many whole blocks of eight as
 * fit and returns the column where it stopped, and the scalar rule carries on from there to the
 * width. The column is the only thing passed between the two steps.
 */
#include "engine/graphics/rows/Blend565.h"
#include "engine/graphics/rows/RowLoop.h"
#include "engine/graphics/rows/RowWorkerSets.h"
#include "engine/graphics/rows/Sse2Blend16.h"

// The 16-bit workers eight pixels (two groups of four) at a time; the rest
// of a row goes through the scalar rules, starting on a group boundary.

namespace {

// The span runs first, as an argument of the scalar call. With a width of 13 it handles columns 0
// to 7 and returns 8, leaving 8 to 12; below 8 it returns 0 and the scalar rule does the whole
// row.
void alphaBlendRows(const BlitRows16 &rows) {
  forEachRow16(rows, [&rows](uint16_t *d, const uint16_t *s, const uint8_t *a) {
    alphaBlendGroups(d, s, a, alphaBlendSpan16(d, s, a, 0, rows.width),
                     rows.width);
  });
}

void alphaBlendScaledRows(const BlitRows16 &rows, uint32_t alpha) {
  forEachRow16(rows, [&rows, alpha](uint16_t *d, const uint16_t *s,
                                    const uint8_t *a) {
    alphaBlendScaled565(d, s, a,
                        alphaBlendScaledSpan16(d, s, a, 0, rows.width, alpha),
                        rows.width, alpha);
  });
}

// One alpha serves the whole row, so the per-pixel alpha pointer is ignored.
void constantBlendRows(const BlitRows16 &rows, uint32_t alpha) {
  forEachRow16(
      rows, [&rows, alpha](uint16_t *d, const uint16_t *s, const uint8_t *) {
        constantBlend565(d, s, constantBlendSpan16(d, s, 0, rows.width, alpha),
                         rows.width, alpha);
      });
}

void maskRows(const MaskRows &rows, uint16_t colour, uint32_t alpha) {
  forEachMaskRow<uint16_t>(
      rows, [&rows, colour, alpha](uint16_t *d, const uint8_t *map) {
        mask565(d, map, maskSpan16(d, map, 0, rows.width, colour, alpha),
                rows.width, colour, alpha);
      });
}

} // namespace

// Filled by position; alphaBlendScaledRows and constantBlendRows have the same signature, so a
// swap would go unnoticed by the compiler.
const RowWorkers16 sse2Rows16{copyRows16, alphaBlendRows, alphaBlendScaledRows,
                              constantBlendRows, maskRows};
