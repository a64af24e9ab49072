/*
 * Blends rows of 5-6-5 pixels for the worker table at the end. Each worker gives the row loop a
 * lambda that carries one index along the row: the wide loop advances it, the span function goes
 * on from there, and the scalar rule takes the index the span returns. Weights come from alpha
 * bytes, a coverage map or a constant, and apart from copied opaque groups every wide result goes
 * through blend565Wide.
 */
#include "engine/graphics/rows/Blend565.h"
#include "engine/graphics/rows/RowLoop.h"
#include "engine/graphics/rows/RowWorkerSets.h"
#include "engine/graphics/rows/Sse2Blend16.h"

#include <immintrin.h>

// The 16-bit workers sixteen pixels (four groups of four) at a time, chosen
// at run time on processors with AVX2, then eight at a time, and the rest of
// a row through the scalar rules, always starting on a group boundary.

namespace {

constexpr int32_t STEP = 16;

__m256i loadWide(const uint16_t *p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}
void storeWide(uint16_t *p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v);
}
// Zero extension keeps an alpha of 255 as 255 in its 16-bit lane; a signed widening would turn it
// into -1.
__m256i loadBytesWide(const uint8_t *p) {
  return _mm256_cvtepu8_epi16(
      _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
}

// Each field moved as (d * 256 + (s - d) * e) >> 8, exact in wrapping
// 16-bit lanes since the sum never passes 63 * 256.
__m256i blendFieldWide(__m256i d, __m256i s, __m256i e) {
  // With d = 31, s = 0 and e = 128 the difference wraps, yet 7936 - 3968 = 3968 comes out right
  // and shifts down to 15.
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_slli_epi16(d, 8),
                       _mm256_mullo_epi16(_mm256_sub_epi16(s, d), e)),
      8);
}

// Brings each field down to bit 0 before blending. Red needs no mask, since the logical shift by
// 11 leaves just its five bits. A blended field stays between its two inputs, so the shifted
// fields cannot overlap when joined.
__m256i blend565Wide(__m256i d, __m256i s, __m256i e) {
  const __m256i sixBits = _mm256_set1_epi16(63);
  const __m256i fiveBits = _mm256_set1_epi16(31);
  __m256i red =
      blendFieldWide(_mm256_srli_epi16(d, 11), _mm256_srli_epi16(s, 11), e);
  __m256i green =
      blendFieldWide(_mm256_and_si256(_mm256_srli_epi16(d, 5), sixBits),
                     _mm256_and_si256(_mm256_srli_epi16(s, 5), sixBits), e);
  __m256i blue = blendFieldWide(_mm256_and_si256(d, fiveBits),
                                _mm256_and_si256(s, fiveBits), e);
  return _mm256_or_si256(
      _mm256_or_si256(_mm256_slli_epi16(red, 11), _mm256_slli_epi16(green, 5)),
      blue);
}

bool allZeroWide(__m256i v) { return _mm256_testz_si256(v, v) != 0; }

// All ones in the four lanes of a group whose four lanes are all ones.
__m256i wholeGroupsWide(__m256i lanes) {
  // The first step ands each lane with its neighbour, the second with the other pair of its 64-bit
  // group: lanes 1 1 1 0 become 1 1 0 0, then 0 0 0 0.
  __m256i pairs = _mm256_and_si256(
      lanes, _mm256_shufflehi_epi16(
                 _mm256_shufflelo_epi16(lanes, _MM_SHUFFLE(2, 3, 0, 1)),
                 _MM_SHUFFLE(2, 3, 0, 1)));
  return _mm256_and_si256(
      pairs, _mm256_shufflehi_epi16(
                 _mm256_shufflelo_epi16(pairs, _MM_SHUFFLE(1, 0, 3, 2)),
                 _MM_SHUFFLE(1, 0, 3, 2)));
}

void alphaBlendRows(const BlitRows16 &rows) {
  const __m256i opaque = _mm256_set1_epi16(OPAQUE_ALPHA);
  forEachRow16(rows, [&](uint16_t *d, const uint16_t *s, const uint8_t *a) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      __m256i e = loadBytesWide(a + x);
      // Weight 0 leaves a pixel as it was, so sixteen transparent pixels are passed over before
      // the target is even read.
      if (allZeroWide(e)) {
        continue;
      }
      __m256i sv = loadWide(s + x);
      __m256i copied = wholeGroupsWide(_mm256_cmpeq_epi16(e, opaque));
      if (_mm256_testc_si256(copied, _mm256_set1_epi16(-1))) {
        storeWide(d + x, sv);
        continue;
      }
      __m256i blended = blend565Wide(loadWide(d + x), sv, e);
      // The copy mask works on groups, not pixels: an opaque pixel in a mixed group is still
      // blended at 255, which takes a field of 0 toward 31 only as far as 30, just as
      // alphaBlendGroups does.
      storeWide(d + x, _mm256_blendv_epi8(blended, sv, copied));
    }
    // x is a multiple of 16 here, so the groups of four still line up with those counted from the
    // start of the row.
    alphaBlendGroups(d, s, a, alphaBlendSpan16(d, s, a, x, rows.width),
                     rows.width);
  });
}

void alphaBlendScaledRows(const BlitRows16 &rows, uint32_t alpha) {
  const __m256i canvasAlpha = _mm256_set1_epi16(static_cast<int16_t>(alpha));
  forEachRow16(rows, [&](uint16_t *d, const uint16_t *s, const uint8_t *a) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      // At a canvas alpha up to 255 the product is at most 65025, which fits an unsigned lane;
      // hence the logical shift. The weight then peaks at 254, so nothing is copied and groups do
      // not matter.
      __m256i e = _mm256_srli_epi16(
          _mm256_mullo_epi16(loadBytesWide(a + x), canvasAlpha), 8);
      if (!allZeroWide(e)) {
        storeWide(d + x, blend565Wide(loadWide(d + x), loadWide(s + x), e));
      }
    }
    alphaBlendScaled565(d, s, a,
                        alphaBlendScaledSpan16(d, s, a, x, rows.width, alpha),
                        rows.width, alpha);
  });
}

void constantBlendRows(const BlitRows16 &rows, uint32_t alpha) {
  const __m256i e = _mm256_set1_epi16(static_cast<int16_t>(alpha));
  // The alpha pointer goes unused, so a blit with no source alpha works here; forEachRow16 passes
  // a null one along without stepping it.
  forEachRow16(rows, [&](uint16_t *d, const uint16_t *s, const uint8_t *) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      storeWide(d + x, blend565Wide(loadWide(d + x), loadWide(s + x), e));
    }
    constantBlend565(d, s, constantBlendSpan16(d, s, x, rows.width, alpha),
                     rows.width, alpha);
  });
}

void maskRows(const MaskRows &rows, uint16_t colour, uint32_t alpha) {
  const __m256i canvasAlpha = _mm256_set1_epi16(static_cast<int16_t>(alpha));
  // The cast keeps the bit pattern, and the logical shifts in blend565Wide read a red with its top
  // bit set correctly.
  const __m256i colours = _mm256_set1_epi16(static_cast<int16_t>(colour));
  forEachMaskRow<uint16_t>(rows, [&](uint16_t *d, const uint8_t *map) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      __m256i e = _mm256_srli_epi16(
          _mm256_mullo_epi16(loadBytesWide(map + x), canvasAlpha), 8);
      if (!allZeroWide(e)) {
        storeWide(d + x, blend565Wide(loadWide(d + x), colours, e));
      }
    }
    mask565(d, map, maskSpan16(d, map, x, rows.width, colour, alpha),
            rows.width, colour, alpha);
  });
}

} // namespace

// Filled by position in the order of RowWorkers16. The scaled and the constant blend have the same
// signature, so swapping them would still compile.
const RowWorkers16 avx2Rows16{copyRows16, alphaBlendRows, alphaBlendScaledRows,
                              constantBlendRows, maskRows};
