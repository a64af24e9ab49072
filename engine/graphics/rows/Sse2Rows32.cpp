#include "engine/graphics/rows/Blend32.h"
#include "engine/graphics/rows/RowLoop.h"
#include "engine/graphics/rows/RowWorkerSets.h"
#include "engine/graphics/rows/Sse2Blend32.h"

// The 32-bit workers four pixels (two pairs) at a time; the rest of a row
// goes through the scalar rules, starting on a pair boundary.

namespace {

constexpr int32_t STEP = 4;

void opaqueRows(const BlitRows &rows) {
  forEachRow32(rows, [&rows](uint32_t *d, const uint32_t *s) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      store(d + x, keepTargetAlpha(load(d + x), load(s + x)));
    }
    for (; x < rows.width; ++x) {
      d[x] = writePixel(d[x], s[x]);
    }
  });
}

void constantBlendRows(const BlitRows &rows, uint32_t alpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i weight = _mm_set1_epi16(static_cast<int16_t>(alpha));
  auto part = [&](__m128i d, __m128i s) {
    return _mm_add_epi16(
        _mm_sub_epi16(d, _mm_srli_epi16(_mm_mullo_epi16(d, weight), 8)),
        _mm_srli_epi16(_mm_mullo_epi16(s, weight), 8));
  };
  forEachRow32(rows, [&](uint32_t *d, const uint32_t *s) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      __m128i dv = load(d + x);
      __m128i sv = load(s + x);
      __m128i low =
          part(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero));
      __m128i high =
          part(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero));
      store(d + x, _mm_packus_epi16(low, high));
    }
    for (; x < rows.width; ++x) {
      d[x] = constantBlendPixel(d[x], s[x], alpha);
    }
  });
}

void alphaBlendRows(const BlitRows &rows, uint32_t alpha) {
  const __m128i canvasAlpha = _mm_set1_epi32(static_cast<int32_t>(alpha));
  const __m128i fullWeight = _mm_set1_epi32(FULL_WEIGHT);
  const __m128i zero = _mm_setzero_si128();
  forEachRow32(rows, [&](uint32_t *d, const uint32_t *s) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      __m128i sv = load(s + x);
      __m128i e = _mm_srli_epi32(
          _mm_mullo_epi16(_mm_srli_epi32(sv, 24), canvasAlpha), 8);
      __m128i full = _mm_cmpeq_epi32(e, fullWeight);
      __m128i pairFull =
          _mm_and_si128(full, _mm_shuffle_epi32(full, _MM_SHUFFLE(2, 3, 0, 1)));
      int fullPairs = _mm_movemask_epi8(pairFull);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(e, zero)) == 0xFFFF) {
        continue;
      }
      __m128i dv = load(d + x);
      __m128i copied = keepTargetAlpha(dv, sv);
      if (fullPairs == 0xFFFF) {
        store(d + x, copied);
        continue;
      }
      __m128i blended =
          keepTargetAlpha(dv, blendBytes(dv, sv, spreadWeights(e)));
      store(d + x, _mm_or_si128(_mm_and_si128(pairFull, copied),
                                _mm_andnot_si128(pairFull, blended)));
    }
    alphaBlendPairs(d, s, x, rows.width, alpha);
  });
}

__m128i loadFourBytes(const uint8_t *p) {
  int32_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  const __m128i zero = _mm_setzero_si128();
  return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero),
                            zero);
}

void maskRows(const MaskRows &rows, uint32_t colour, uint32_t alpha) {
  const __m128i canvasAlpha = _mm_set1_epi32(static_cast<int32_t>(alpha));
  const __m128i colours = _mm_set1_epi32(static_cast<int32_t>(colour));
  const __m128i zero = _mm_setzero_si128();
  forEachMaskRow<uint32_t>(rows, [&](uint32_t *d, const uint8_t *map) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      __m128i e = _mm_srli_epi32(
          _mm_mullo_epi16(loadFourBytes(map + x), canvasAlpha), 8);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(e, zero)) == 0xFFFF) {
        continue;
      }
      __m128i dv = load(d + x);
      store(d + x,
            keepTargetAlpha(dv, blendBytes(dv, colours, spreadWeights(e))));
    }
    maskPixels(d, map, x, rows.width, colour, alpha);
  });
}

} // namespace

const RowWorkers32 sse2Rows32{copyRows32, opaqueRows, constantBlendRows,
                              alphaBlendRows, maskRows};
