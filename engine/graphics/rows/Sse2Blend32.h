#pragma once

#include "engine/graphics/rows/Blend32.h"

#include <emmintrin.h>

// Four 32-bit pixels at a time in SSE2 registers, by the same integer rules
// as the scalar forms.

// Internal linkage on purpose, as in the scalar rules.
namespace {

__m128i load(const uint32_t *p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}
void store(uint32_t *p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v);
}

// Each 32-bit lane's weight e (0 to 256; 256 writes the source) repeated in the
// four 16-bit lanes of its pixel, for the low and the high two pixels.
struct Weights {
  __m128i low;
  __m128i high;
};

Weights spreadWeights(__m128i e) {
  __m128i doubled = _mm_or_si128(e, _mm_slli_epi32(e, 16));
  return Weights{_mm_shuffle_epi32(doubled, _MM_SHUFFLE(1, 1, 0, 0)),
                 _mm_shuffle_epi32(doubled, _MM_SHUFFLE(3, 3, 2, 2))};
}

// d + floor((s - d) * e / 256) on every byte, as (d * 256 + (s - d) * e) >> 8:
// the sum lies in 0 to 65280, so 16-bit lanes that wrap still give it
// exactly.
__m128i blendHalf(__m128i d, __m128i s, __m128i e) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(d, 8),
                                      _mm_mullo_epi16(_mm_sub_epi16(s, d), e)),
                        8);
}

__m128i blendBytes(__m128i d, __m128i s, Weights e) {
  const __m128i zero = _mm_setzero_si128();
  __m128i low =
      blendHalf(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), e.low);
  __m128i high =
      blendHalf(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), e.high);
  return _mm_packus_epi16(low, high);
}

__m128i keepTargetAlpha(__m128i d, __m128i colour) {
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int32_t>(ALPHA_MASK));
  return _mm_or_si128(_mm_and_si128(d, alphaMask),
                      _mm_andnot_si128(alphaMask, colour));
}

} // namespace
