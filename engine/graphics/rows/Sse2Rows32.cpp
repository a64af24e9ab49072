/*
 * Copies, blends and masks 32-bit rows by running an SSE2 span over whole blocks of four pixels
 * and finishing with the scalar rule from the column the span returns. Both steps have to agree to
 * the bit, or the last columns of a row would differ from the rest.
 */
#include "engine/graphics/rows/Blend32.h"
#include "engine/graphics/rows/RowLoop.h"
#include "engine/graphics/rows/RowWorkerSets.h"
#include "engine/graphics/rows/Sse2Blend32.h"

// The 32-bit workers four pixels (two pairs) at a time; the rest of a row
// goes through the scalar rules, starting on a pair boundary.

namespace {

// With a width of 7 the span writes columns 0 to 3 and returns 4, so the loop writes 4, 5 and 6.
void opaqueRows(const BlitRows &rows) {
  forEachRow32(rows, [&rows](uint32_t *d, const uint32_t *s) {
    for (int32_t x = opaqueSpan(d, s, 0, rows.width); x < rows.width; ++x) {
      d[x] = writePixel(d[x], s[x]);
    }
  });
}

void constantBlendRows(const BlitRows &rows, uint32_t alpha) {
  forEachRow32(rows, [&rows, alpha](uint32_t *d, const uint32_t *s) {
    for (int32_t x = constantBlendSpan(d, s, 0, rows.width, alpha);
         x < rows.width; ++x) {
      d[x] = constantBlendPixel(d[x], s[x], alpha);
    }
  });
}

// Whether a pixel is copied or blended depends on its pair, so the scalar part must begin on an
// even column; stops at multiples of four ensure that.
void alphaBlendRows(const BlitRows &rows, uint32_t alpha) {
  forEachRow32(rows, [&rows, alpha](uint32_t *d, const uint32_t *s) {
    alphaBlendPairs(d, s, alphaBlendSpan(d, s, 0, rows.width, alpha),
                    rows.width, alpha);
  });
}

void maskRows(const MaskRows &rows, uint32_t colour, uint32_t alpha) {
  forEachMaskRow<uint32_t>(
      rows, [&rows, colour, alpha](uint32_t *d, const uint8_t *map) {
        maskPixels(d, map, maskSpan(d, map, 0, rows.width, colour, alpha),
                   rows.width, colour, alpha);
      });
}

} // namespace

const RowWorkers32 sse2Rows32{copyRows32, opaqueRows, constantBlendRows,
                              alphaBlendRows, maskRows};
