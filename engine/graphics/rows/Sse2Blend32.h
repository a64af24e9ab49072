#pragma once

#include "engine/graphics/rows/Blend32.h"

#include <emmintrin.h>

#include <cstring>

// Four 32-bit pixels at a time in SSE2 registers, by the same integer rules
// as the scalar forms. The AVX2 workers finish their rows with these too,
// compiled there with the wider encoding.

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
  const __m128i colourLanes = _mm_set1_epi64x(0x0000FFFFFFFFFFFFLL);
  __m128i doubled = _mm_or_si128(e, _mm_slli_epi32(e, 16));
  return Weights{
      _mm_and_si128(_mm_shuffle_epi32(doubled, _MM_SHUFFLE(1, 1, 0, 0)),
                    colourLanes),
      _mm_and_si128(_mm_shuffle_epi32(doubled, _MM_SHUFFLE(3, 3, 2, 2)),
                    colourLanes)};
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

constexpr int32_t SSE2_STEP = 4;

__m128i loadFourBytes(const uint8_t *p) {
  int32_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  const __m128i zero = _mm_setzero_si128();
  return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero),
                            zero);
}

bool allLanesZero(__m128i lanes) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(lanes, _mm_setzero_si128())) ==
         0xFFFF;
}

// The row spans below work four pixels at a time from `from` (even) and
// return where they stopped; the caller finishes the row.

inline int32_t opaqueSpan(uint32_t *d, const uint32_t *s, int32_t from,
                          int32_t width) {
  int32_t x = from;
  for (; x + SSE2_STEP <= width; x += SSE2_STEP) {
    store(d + x, keepTargetAlpha(load(d + x), load(s + x)));
  }
  return x;
}

// d + (s * a >> 8) - (d * a >> 8) on all four bytes.
inline int32_t constantBlendSpan(uint32_t *d, const uint32_t *s, int32_t from,
                                 int32_t width, uint32_t alpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i weight = _mm_set1_epi16(static_cast<int16_t>(alpha));
  auto part = [&](__m128i target, __m128i source) {
    return _mm_add_epi16(
        _mm_sub_epi16(target,
                      _mm_srli_epi16(_mm_mullo_epi16(target, weight), 8)),
        _mm_srli_epi16(_mm_mullo_epi16(source, weight), 8));
  };
  int32_t x = from;
  for (; x + SSE2_STEP <= width; x += SSE2_STEP) {
    __m128i dv = load(d + x);
    __m128i sv = load(s + x);
    __m128i low =
        part(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero));
    __m128i high =
        part(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero));
    store(d + x, _mm_packus_epi16(low, high));
  }
  return x;
}

// Pairs of weight 254 are copied, every other pixel blended at its weight.
inline int32_t alphaBlendSpan(uint32_t *d, const uint32_t *s, int32_t from,
                              int32_t width, uint32_t alpha) {
  const __m128i canvasAlpha = _mm_set1_epi32(static_cast<int32_t>(alpha));
  const __m128i fullWeight = _mm_set1_epi32(FULL_WEIGHT);
  int32_t x = from;
  for (; x + SSE2_STEP <= width; x += SSE2_STEP) {
    __m128i sv = load(s + x);
    __m128i e =
        _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(sv, 24), canvasAlpha), 8);
    if (allLanesZero(e)) {
      continue;
    }
    __m128i full = _mm_cmpeq_epi32(e, fullWeight);
    __m128i pairFull =
        _mm_and_si128(full, _mm_shuffle_epi32(full, _MM_SHUFFLE(2, 3, 0, 1)));
    __m128i dv = load(d + x);
    if (_mm_movemask_epi8(pairFull) == 0xFFFF) {
      store(d + x, keepTargetAlpha(dv, sv));
      continue;
    }
    // A copied pair is a blend at 256, which gives the source exactly.
    e = _mm_add_epi32(e, _mm_and_si128(pairFull, _mm_set1_epi32(2)));
    store(d + x, blendBytes(dv, sv, spreadWeights(e)));
  }
  return x;
}

inline int32_t maskSpan(uint32_t *d, const uint8_t *map, int32_t from,
                        int32_t width, uint32_t colour, uint32_t alpha) {
  const __m128i canvasAlpha = _mm_set1_epi32(static_cast<int32_t>(alpha));
  const __m128i colours = _mm_set1_epi32(static_cast<int32_t>(colour));
  int32_t x = from;
  for (; x + SSE2_STEP <= width; x += SSE2_STEP) {
    __m128i e =
        _mm_srli_epi32(_mm_mullo_epi16(loadFourBytes(map + x), canvasAlpha), 8);
    if (allLanesZero(e)) {
      continue;
    }
    __m128i dv = load(d + x);
    store(d + x, blendBytes(dv, colours, spreadWeights(e)));
  }
  return x;
}

} // namespace
