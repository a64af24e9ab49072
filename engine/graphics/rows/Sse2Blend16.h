#pragma once

#include "engine/graphics/rows/Blend565.h"

#include <emmintrin.h>

// Eight 5-6-5 pixels (two groups of four) at a time in SSE2 registers, by
// the same integer rules as the scalar forms. The AVX2 workers finish their
// rows with these too, compiled there with the wider encoding.

// Internal linkage on purpose, as in the scalar rules.
namespace {

constexpr int32_t SSE2_STEP16 = 8;

__m128i load(const uint16_t *p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}
void store(uint16_t *p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v);
}
__m128i loadBytes(const uint8_t *p) {
  return _mm_unpacklo_epi8(
      _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p)),
      _mm_setzero_si128());
}

// Each field moved as (d * 256 + (s - d) * e) >> 8, exact in wrapping
// 16-bit lanes since the sum never passes 63 * 256.
__m128i blendField(__m128i d, __m128i s, __m128i e) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(d, 8),
                                      _mm_mullo_epi16(_mm_sub_epi16(s, d), e)),
                        8);
}

__m128i blend565(__m128i d, __m128i s, __m128i e) {
  const __m128i sixBits = _mm_set1_epi16(63);
  const __m128i fiveBits = _mm_set1_epi16(31);
  __m128i red = blendField(_mm_srli_epi16(d, 11), _mm_srli_epi16(s, 11), e);
  __m128i green = blendField(_mm_and_si128(_mm_srli_epi16(d, 5), sixBits),
                             _mm_and_si128(_mm_srli_epi16(s, 5), sixBits), e);
  __m128i blue =
      blendField(_mm_and_si128(d, fiveBits), _mm_and_si128(s, fiveBits), e);
  return _mm_or_si128(
      _mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue);
}

bool allZero(__m128i v) {
  return _mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_setzero_si128())) == 0xFFFF;
}

// All ones in the four lanes of a group whose four lanes are all ones.
__m128i wholeGroups(__m128i lanes) {
  __m128i pairs = _mm_and_si128(
      lanes,
      _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, _MM_SHUFFLE(2, 3, 0, 1)),
                          _MM_SHUFFLE(2, 3, 0, 1)));
  return _mm_and_si128(
      pairs,
      _mm_shufflehi_epi16(_mm_shufflelo_epi16(pairs, _MM_SHUFFLE(1, 0, 3, 2)),
                          _MM_SHUFFLE(1, 0, 3, 2)));
}

// The row spans below work eight pixels at a time from `from` (a multiple
// of four) and return where they stopped; the caller finishes the row.

// Groups of four opaque pixels are copied, every other pixel blended at its
// alpha.
inline int32_t alphaBlendSpan16(uint16_t *d, const uint16_t *s,
                                const uint8_t *a, int32_t from, int32_t width) {
  const __m128i opaque = _mm_set1_epi16(OPAQUE_ALPHA);
  int32_t x = from;
  for (; x + SSE2_STEP16 <= width; x += SSE2_STEP16) {
    __m128i e = loadBytes(a + x);
    if (allZero(e)) {
      continue;
    }
    __m128i sv = load(s + x);
    __m128i copied = wholeGroups(_mm_cmpeq_epi16(e, opaque));
    if (_mm_movemask_epi8(copied) == 0xFFFF) {
      store(d + x, sv);
      continue;
    }
    __m128i blended = blend565(load(d + x), sv, e);
    store(d + x, _mm_or_si128(_mm_and_si128(copied, sv),
                              _mm_andnot_si128(copied, blended)));
  }
  return x;
}

inline int32_t alphaBlendScaledSpan16(uint16_t *d, const uint16_t *s,
                                      const uint8_t *a, int32_t from,
                                      int32_t width, uint32_t alpha) {
  const __m128i canvasAlpha = _mm_set1_epi16(static_cast<int16_t>(alpha));
  int32_t x = from;
  for (; x + SSE2_STEP16 <= width; x += SSE2_STEP16) {
    __m128i e =
        _mm_srli_epi16(_mm_mullo_epi16(loadBytes(a + x), canvasAlpha), 8);
    if (!allZero(e)) {
      store(d + x, blend565(load(d + x), load(s + x), e));
    }
  }
  return x;
}

inline int32_t constantBlendSpan16(uint16_t *d, const uint16_t *s, int32_t from,
                                   int32_t width, uint32_t alpha) {
  const __m128i e = _mm_set1_epi16(static_cast<int16_t>(alpha));
  int32_t x = from;
  for (; x + SSE2_STEP16 <= width; x += SSE2_STEP16) {
    store(d + x, blend565(load(d + x), load(s + x), e));
  }
  return x;
}

inline int32_t maskSpan16(uint16_t *d, const uint8_t *map, int32_t from,
                          int32_t width, uint16_t colour, uint32_t alpha) {
  const __m128i canvasAlpha = _mm_set1_epi16(static_cast<int16_t>(alpha));
  const __m128i colours = _mm_set1_epi16(static_cast<int16_t>(colour));
  int32_t x = from;
  for (; x + SSE2_STEP16 <= width; x += SSE2_STEP16) {
    __m128i e =
        _mm_srli_epi16(_mm_mullo_epi16(loadBytes(map + x), canvasAlpha), 8);
    if (!allZero(e)) {
      store(d + x, blend565(load(d + x), colours, e));
    }
  }
  return x;
}

} // namespace
