#include "engine/graphics/rows/Blend565.h"
#include "engine/graphics/rows/RowLoop.h"
#include "engine/graphics/rows/RowWorkerSets.h"

#include <immintrin.h>

// The 16-bit workers sixteen pixels (four groups of four), chosen at run time
// on processors with AVX2 at a time; the rest of a row goes through the scalar
// rules, starting on a group boundary.

namespace {

constexpr int32_t STEP = 16;

__m256i load(const uint16_t *p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}
void store(uint16_t *p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v);
}
__m256i loadBytes(const uint8_t *p) {
  return _mm256_cvtepu8_epi16(
      _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
}

// Each field moved as (d * 256 + (s - d) * e) >> 8, exact in wrapping
// 16-bit lanes since the sum never passes 63 * 256.
__m256i blendField(__m256i d, __m256i s, __m256i e) {
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_slli_epi16(d, 8),
                       _mm256_mullo_epi16(_mm256_sub_epi16(s, d), e)),
      8);
}

__m256i blend565(__m256i d, __m256i s, __m256i e) {
  const __m256i sixBits = _mm256_set1_epi16(63);
  const __m256i fiveBits = _mm256_set1_epi16(31);
  __m256i red =
      blendField(_mm256_srli_epi16(d, 11), _mm256_srli_epi16(s, 11), e);
  __m256i green =
      blendField(_mm256_and_si256(_mm256_srli_epi16(d, 5), sixBits),
                 _mm256_and_si256(_mm256_srli_epi16(s, 5), sixBits), e);
  __m256i blue = blendField(_mm256_and_si256(d, fiveBits),
                            _mm256_and_si256(s, fiveBits), e);
  return _mm256_or_si256(
      _mm256_or_si256(_mm256_slli_epi16(red, 11), _mm256_slli_epi16(green, 5)),
      blue);
}

bool allZero(__m256i v) { return _mm256_testz_si256(v, v) != 0; }

// All ones in the four lanes of a group whose four lanes are all ones.
__m256i wholeGroups(__m256i lanes) {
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
      __m256i e = loadBytes(a + x);
      if (allZero(e)) {
        continue;
      }
      __m256i sv = load(s + x);
      __m256i copied = wholeGroups(_mm256_cmpeq_epi16(e, opaque));
      if (_mm256_testc_si256(copied, _mm256_set1_epi16(-1))) {
        store(d + x, sv);
        continue;
      }
      __m256i blended = blend565(load(d + x), sv, e);
      store(d + x, _mm256_blendv_epi8(blended, sv, copied));
    }
    alphaBlendGroups(d, s, a, x, rows.width);
  });
}

void alphaBlendScaledRows(const BlitRows16 &rows, uint32_t alpha) {
  const __m256i canvasAlpha = _mm256_set1_epi16(static_cast<int16_t>(alpha));
  forEachRow16(rows, [&](uint16_t *d, const uint16_t *s, const uint8_t *a) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      __m256i e = _mm256_srli_epi16(
          _mm256_mullo_epi16(loadBytes(a + x), canvasAlpha), 8);
      if (!allZero(e)) {
        store(d + x, blend565(load(d + x), load(s + x), e));
      }
    }
    alphaBlendScaled565(d, s, a, x, rows.width, alpha);
  });
}

void constantBlendRows(const BlitRows16 &rows, uint32_t alpha) {
  const __m256i e = _mm256_set1_epi16(static_cast<int16_t>(alpha));
  forEachRow16(rows, [&](uint16_t *d, const uint16_t *s, const uint8_t *) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      store(d + x, blend565(load(d + x), load(s + x), e));
    }
    constantBlend565(d, s, x, rows.width, alpha);
  });
}

void maskRows(const MaskRows &rows, uint16_t colour, uint32_t alpha) {
  const __m256i canvasAlpha = _mm256_set1_epi16(static_cast<int16_t>(alpha));
  const __m256i colours = _mm256_set1_epi16(static_cast<int16_t>(colour));
  forEachMaskRow<uint16_t>(rows, [&](uint16_t *d, const uint8_t *map) {
    int32_t x = 0;
    for (; x + STEP <= rows.width; x += STEP) {
      __m256i e = _mm256_srli_epi16(
          _mm256_mullo_epi16(loadBytes(map + x), canvasAlpha), 8);
      if (!allZero(e)) {
        store(d + x, blend565(load(d + x), colours, e));
      }
    }
    mask565(d, map, x, rows.width, colour, alpha);
  });
}

} // namespace

const RowWorkers16 avx2Rows16{copyRows16, alphaBlendRows, alphaBlendScaledRows,
                              constantBlendRows, maskRows};
