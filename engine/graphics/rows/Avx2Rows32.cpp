/*
 * Blends and copies rows of 32-bit pixels for the worker table at the end. Every worker steps one
 * index through the wide loop, then the span function, then the scalar rule, each starting where
 * the last one stopped. The alpha and mask workers compute one weight per pixel, spread it over
 * the colour bytes with spreadWeights and blend in blendBytes; the constant blend has its own
 * arithmetic, as it treats the alpha byte like the others and rounds differently.
 */
#include "engine/graphics/rows/Blend32.h"
#include "engine/graphics/rows/RowLoop.h"
#include "engine/graphics/rows/RowWorkerSets.h"
#include "engine/graphics/rows/Sse2Blend32.h"

#include <immintrin.h>

// The 32-bit workers eight pixels (four pairs) at a time, chosen at run time
// on processors with AVX2; four more at a time before the scalar end of a
// row, which keeps narrow blits such as glyphs off the scalar path. The byte
// unpacking works within each 128-bit half, which keeps every pair inside one
// half.

namespace {

constexpr int32_t STEP = 8;

__m256i loadWide(const uint32_t *p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}
void storeWide(uint32_t *p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v);
}

// Weights as 16-bit lanes, four to a pixel: low goes with the pixels that unpacklo yields, high
// with those of unpackhi.
struct WideWeights {
  __m256i low;
  __m256i high;
};

// Turns one 32-bit weight per pixel into four lanes: a weight of 100 becomes 100, 100, 100 for the
// colour bytes and 0 for alpha, which is how a blend leaves the target's alpha alone. The weight
// must fit in 16 bits, or the doubling would mix its halves.
WideWeights spreadWeights(__m256i e) {
  const __m256i colourLanes = _mm256_set1_epi64x(0x0000FFFFFFFFFFFFLL);
  __m256i doubled = _mm256_or_si256(e, _mm256_slli_epi32(e, 16));
  return WideWeights{
      _mm256_and_si256(_mm256_shuffle_epi32(doubled, _MM_SHUFFLE(1, 1, 0, 0)),
                       colourLanes),
      _mm256_and_si256(_mm256_shuffle_epi32(doubled, _MM_SHUFFLE(3, 3, 2, 2)),
                       colourLanes)};
}

// d + floor((s - d) * e / 256) on every byte, as (d * 256 + (s - d) * e) >> 8:
// the sum lies in 0 to 65280, so 16-bit lanes that wrap still give it
// exactly.
__m256i blendHalf(__m256i d, __m256i s, __m256i e) {
  // The shift has to be logical: d = 200, s = 100, e = 128 gives 51200 - 12800 = 38400, negative
  // as a signed lane, and still 150 after the shift.
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_slli_epi16(d, 8),
                       _mm256_mullo_epi16(_mm256_sub_epi16(s, d), e)),
      8);
}

__m256i blendBytes(__m256i d, __m256i s, WideWeights e) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i low = blendHalf(_mm256_unpacklo_epi8(d, zero),
                          _mm256_unpacklo_epi8(s, zero), e.low);
  __m256i high = blendHalf(_mm256_unpackhi_epi8(d, zero),
                           _mm256_unpackhi_epi8(s, zero), e.high);
  // Packing also works within each 128-bit half, so it undoes the unpacking and the pixels return
  // in order. No value passes 255, so the saturation changes nothing.
  return _mm256_packus_epi16(low, high);
}

__m256i keepTargetAlpha(__m256i d, __m256i colour) {
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int32_t>(ALPHA_MASK));
  // The blend picks by the top bit of each mask byte, so the alpha byte comes from d and the other
  // three from colour.
  return _mm256_blendv_epi8(colour, d, alphaMask);
}

bool allZero(__m256i v) { return _mm256_testz_si256(v, v) != 0; }

void opaqueRows(const BlitRows &rows) {
  forEachRow32(rows, [&rows](uint32_t *d, const uint32_t *s) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      storeWide(d + x, keepTargetAlpha(loadWide(d + x), loadWide(s + x)));
    }
    for (x = opaqueSpan(d, s, x, rows.width); x < rows.width; ++x) {
      d[x] = writePixel(d[x], s[x]);
    }
  });
}

void constantBlendRows(const BlitRows &rows, uint32_t alpha) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i weight = _mm256_set1_epi16(static_cast<int16_t>(alpha));
  // Each product is rounded down by itself, as in constantBlendPixel. Using blendHalf instead
  // would change results: d = 1, s = 0 at alpha 128 stays 1 here, while blendHalf gives 0.
  auto part = [&](__m256i d, __m256i s) {
    return _mm256_add_epi16(
        _mm256_sub_epi16(d,
                         _mm256_srli_epi16(_mm256_mullo_epi16(d, weight), 8)),
        _mm256_srli_epi16(_mm256_mullo_epi16(s, weight), 8));
  };
  forEachRow32(rows, [&](uint32_t *d, const uint32_t *s) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      __m256i dv = loadWide(d + x);
      __m256i sv = loadWide(s + x);
      __m256i low =
          part(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(sv, zero));
      __m256i high =
          part(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(sv, zero));
      storeWide(d + x, _mm256_packus_epi16(low, high));
    }
    for (x = constantBlendSpan(d, s, x, rows.width, alpha); x < rows.width;
         ++x) {
      d[x] = constantBlendPixel(d[x], s[x], alpha);
    }
  });
}

void alphaBlendRows(const BlitRows &rows, uint32_t alpha) {
  const __m256i canvasAlpha = _mm256_set1_epi32(static_cast<int32_t>(alpha));
  const __m256i fullWeight = _mm256_set1_epi32(FULL_WEIGHT);
  const __m256i ones = _mm256_set1_epi32(-1);
  forEachRow32(rows, [&](uint32_t *d, const uint32_t *s) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      __m256i sv = loadWide(s + x);
      // Both factors sit in the low 16 bits of their lane and 255 * 255 = 65025 still fits, so the
      // 16-bit multiply is enough. That product gives 254, the value of FULL_WEIGHT.
      __m256i e = _mm256_srli_epi32(
          _mm256_mullo_epi16(_mm256_srli_epi32(sv, 24), canvasAlpha), 8);
      if (allZero(e)) {
        continue;
      }
      __m256i full = _mm256_cmpeq_epi32(e, fullWeight);
      // Swapping neighbours and anding leaves a pixel marked only when its partner is full too; a
      // full pixel beside a weaker one is blended at 254.
      __m256i pairFull = _mm256_and_si256(
          full, _mm256_shuffle_epi32(full, _MM_SHUFFLE(2, 3, 0, 1)));
      __m256i dv = loadWide(d + x);
      // True only when all four pairs are full, so the eight pixels can be written without
      // blending.
      if (_mm256_testc_si256(pairFull, ones)) {
        storeWide(d + x, keepTargetAlpha(dv, sv));
        continue;
      }
      // A copied pair is a blend at 256, which gives the source exactly.
      e = _mm256_add_epi32(e, _mm256_and_si256(pairFull, _mm256_set1_epi32(2)));
      storeWide(d + x, blendBytes(dv, sv, spreadWeights(e)));
    }
    // x is still even after steps of eight, so the pairs match those counted from the start of the
    // row.
    alphaBlendPairs(d, s, alphaBlendSpan(d, s, x, rows.width, alpha),
                    rows.width, alpha);
  });
}

void maskRows(const MaskRows &rows, uint32_t colour, uint32_t alpha) {
  const __m256i canvasAlpha = _mm256_set1_epi32(static_cast<int32_t>(alpha));
  const __m256i colours = _mm256_set1_epi32(static_cast<int32_t>(colour));
  forEachMaskRow<uint32_t>(rows, [&](uint32_t *d, const uint8_t *map) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      // Loads exactly eight map bytes, one for each pixel of the step, so it does not read past
      // the row's coverage.
      __m256i coverage = _mm256_cvtepu8_epi32(
          _mm_loadl_epi64(reinterpret_cast<const __m128i *>(map + x)));
      __m256i e =
          _mm256_srli_epi32(_mm256_mullo_epi16(coverage, canvasAlpha), 8);
      if (allZero(e)) {
        continue;
      }
      __m256i dv = loadWide(d + x);
      // The colour's own alpha byte has no effect, its lane having weight 0. Full coverage at
      // canvas alpha 255 weighs 254, so a byte of 0 moves toward 255 only as far as 253.
      storeWide(d + x, blendBytes(dv, colours, spreadWeights(e)));
    }
    maskPixels(d, map, maskSpan(d, map, x, rows.width, colour, alpha),
               rows.width, colour, alpha);
  });
}

} // namespace

// Filled by position in the order of RowWorkers32; copy and opaque share a signature, as do the
// two blends, so a swap would compile.
const RowWorkers32 avx2Rows32{copyRows32, opaqueRows, constantBlendRows,
                              alphaBlendRows, maskRows};
