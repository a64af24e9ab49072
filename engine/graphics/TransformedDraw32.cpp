#include "engine/graphics/TransformedDraw32.h"

#include "engine/graphics/FixedPoint.h"
#include "engine/graphics/Opacity.h"
#include "engine/graphics/rows/Blend32.h"
#include "engine/graphics/rows/RowWorkers.h"
#include "engine/graphics/rows/Sse2Blend32.h"

namespace {

// Bilinear alpha results at or below this leave the pixel, above the upper
// one they are written.
constexpr uint32_t FAINT_COVERAGE = 5;
constexpr uint32_t SOLID_COVERAGE = 250;

class Sampler32 {
public:
  Sampler32(const uint32_t *pixels, int32_t width, uint32_t alpha,
            bool hasAlpha)
      : pixels(pixels), width(width), alpha(alpha), hasAlpha(hasAlpha) {}

  void nearest(uint32_t &d, int32_t u, int32_t v) const {
    uint32_t s = pixels[static_cast<ptrdiff_t>(v) * width + u];
    if (!hasAlpha) {
      d = blendOrWrite(d, s, alpha);
      return;
    }
    uint32_t e = effectiveAlpha(s >> 24, alpha);
    if (e != 0) {
      d = blendPixel(d, s, e);
    }
  }

  // Bilinear sample at the fixed-point position (u, v) whose pixel is
  // (iu, iv), with both neighbours to the right and below inside the image.
  void bilinear(uint32_t &d, int32_t iu, int32_t iv, uint32_t u,
                uint32_t v) const {
    const uint32_t *p = pixels + static_cast<ptrdiff_t>(iv) * width + iu;
    // p00, p10, p01, p11 in the four lanes.
    __m128i n = _mm_unpacklo_epi64(
        _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p)),
        _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + width)));
    __m128i neighbourAlpha = _mm_srli_epi32(n, 24);
    // Four clear neighbours give no coverage: the common case around a
    // sprite, answered before any float work.
    if (hasAlpha && _mm_movemask_epi8(_mm_cmpeq_epi32(
                        neighbourAlpha, _mm_setzero_si128())) == 0xFFFF) {
      return;
    }
    float fa = fixedFraction(u);
    float fb = fixedFraction(v);
    // w00, w10, w01, w11: each one product of two factors, as in scalar code.
    __m128 weights = _mm_mul_ps(_mm_set_ps(fa, 1.0f - fa, fa, 1.0f - fa),
                                _mm_set_ps(fb, fb, 1.0f - fb, 1.0f - fb));
    if (!hasAlpha) {
      d = blendOrWrite(d, weightedColour(n, weights), alpha);
      return;
    }
    __m128i coverage =
        _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(neighbourAlpha), weights));
    uint32_t e = (sumOfLanes(coverage) * alpha) >> 8;
    if (e <= FAINT_COVERAGE) {
      return;
    }
    // The colour comes out multiplied by its coverage and is then blended at
    // that coverage again, so soft edges come out darker: the established
    // look of smooth sprites, kept on purpose.
    uint32_t s = coverageColour(n, coverage);
    d = e > SOLID_COVERAGE ? writePixel(d, s) : blendPixel(d, s, e);
  }

private:
  static uint32_t blendOrWrite(uint32_t d, uint32_t s, uint32_t alpha) {
    return alpha == static_cast<uint32_t>(OPAQUE_ALPHA)
               ? writePixel(d, s)
               : blendPixel(d, s, alpha);
  }

  static uint32_t sumOfLanes(__m128i lanes) {
    __m128i pairs =
        _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_add_epi32(
        pairs, _mm_shuffle_epi32(pairs, _MM_SHUFFLE(1, 0, 3, 2)))));
  }

  // trunc(w00 c00 + w10 c10 + w01 c01 + w11 c11) per colour byte, the float
  // sum taken in that order.
  static uint32_t weightedColour(__m128i n, __m128 weights) {
    alignas(16) float w[4];
    alignas(16) uint32_t pixel[4];
    _mm_store_ps(w, weights);
    _mm_store_si128(reinterpret_cast<__m128i *>(pixel), n);
    uint32_t s = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      float sum = 0.0f;
      for (int i = 0; i < 4; ++i) {
        sum += w[i] * static_cast<float>((pixel[i] >> shift) & 0xFF);
      }
      s |= static_cast<uint32_t>(sum) << shift;
    }
    return s;
  }

  // (sum of c_ij * e_ij) >> 8 per colour byte. Every sum stays below
  // 255 * 256 because the coverages add up to at most 255, so 16-bit lanes
  // hold it exactly.
  static uint32_t coverageColour(__m128i n, __m128i coverage) {
    const __m128i zero = _mm_setzero_si128();
    __m128i narrow = _mm_packs_epi32(coverage, coverage);
    __m128i doubled = _mm_unpacklo_epi16(narrow, narrow);
    __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(n, zero),
                                  _mm_unpacklo_epi32(doubled, doubled));
    __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(n, zero),
                                   _mm_unpackhi_epi32(doubled, doubled));
    __m128i sum = _mm_add_epi16(low, high);
    sum = _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_si128(sum, 8)), 8);
    return static_cast<uint32_t>(
        _mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
  }

  const uint32_t *pixels;
  int32_t width;
  uint32_t alpha;
  bool hasAlpha;
};

// The nearest-sample draw four target pixels at a time: the samples are
// fetched one by one, then blended together. Every rule is a blend at a
// weight: 0 for a position outside the image, the effective alpha, the
// canvas alpha, or 256 for a write, which gives the source exactly.
class NearestRows32 {
public:
  NearestRows32(const uint32_t *pixels, int32_t width, int32_t height,
                uint32_t alpha, bool hasAlpha)
      : pixels(pixels), width(width), height(height), alpha(alpha),
        hasAlpha(hasAlpha) {}

  void draw(uint32_t *target, ptrdiff_t rowStride,
            const AffineSpan &span) const {
    constexpr int32_t STEP = 4;
    uint32_t rowU = span.u;
    uint32_t rowV = span.v;
    for (int32_t y = 0; y < span.box.h; ++y) {
      uint32_t *d = target + y * rowStride;
      uint32_t u = rowU;
      uint32_t v = rowV;
      int32_t x = 0;
      for (; x + STEP <= span.box.w; x += STEP) {
        alignas(16) uint32_t samples[STEP];
        alignas(16) uint32_t weights[STEP];
        for (int32_t k = 0; k < STEP; ++k) {
          weights[k] = sample(u, v, samples[k]);
          u += span.uPerColumn;
          v += span.vPerColumn;
        }
        __m128i e = _mm_load_si128(reinterpret_cast<const __m128i *>(weights));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(e, _mm_setzero_si128())) ==
            0xFFFF) {
          continue;
        }
        __m128i target4 = load(d + x);
        __m128i source4 =
            _mm_load_si128(reinterpret_cast<const __m128i *>(samples));
        store(d + x, blendBytes(target4, source4, spreadWeights(e)));
      }
      for (; x < span.box.w; ++x) {
        uint32_t s;
        uint32_t e = sample(u, v, s);
        d[x] = e == FULL_SAMPLE_WEIGHT ? writePixel(d[x], s)
                                       : blendPixel(d[x], s, e);
        u += span.uPerColumn;
        v += span.vPerColumn;
      }
      rowU += span.uPerRow;
      rowV += span.vPerRow;
    }
  }

private:
  static constexpr uint32_t FULL_SAMPLE_WEIGHT = 256;

  // The blend weight of the sample at (u, v), and the sample itself.
  uint32_t sample(uint32_t u, uint32_t v, uint32_t &s) const {
    int32_t iu = fixedToPixel(u);
    int32_t iv = fixedToPixel(v);
    if (iu < 0 || iu >= width || iv < 0 || iv >= height) {
      s = 0;
      return 0;
    }
    s = pixels[static_cast<ptrdiff_t>(iv) * width + iu];
    if (hasAlpha) {
      return effectiveAlpha(s >> 24, alpha);
    }
    return alpha == static_cast<uint32_t>(OPAQUE_ALPHA) ? FULL_SAMPLE_WEIGHT
                                                        : alpha;
  }

  const uint32_t *pixels;
  int32_t width;
  int32_t height;
  uint32_t alpha;
  bool hasAlpha;
};

} // namespace

void drawTransformed32(Surface *target, Surface *image, const AffineSpan &span,
                       int32_t alpha, bool smooth) {
  image->lock();
  target->lock();
  auto *targetWords = static_cast<uint32_t *>(target->getPixels());
  const auto *imageWords = static_cast<const uint32_t *>(image->getPixels());
  if (targetWords != nullptr && imageWords != nullptr) {
    int32_t width = image->getWidth();
    int32_t height = image->getHeight();
    Sampler32 sampler(imageWords, width, static_cast<uint32_t>(alpha),
                      image->hasAlpha);
    ptrdiff_t firstIndex = target->pixelIndex(span.box.x, span.box.y);
    ptrdiff_t rowStride = target->getPitch() >> 2;
    if (!smooth && activeSimdLevel() != SimdLevel::Scalar) {
      NearestRows32(imageWords, width, height, static_cast<uint32_t>(alpha),
                    image->hasAlpha)
          .draw(targetWords + firstIndex, rowStride, span);
    } else {
      walkAffineSpan(span, firstIndex, rowStride,
                     [&](ptrdiff_t index, uint32_t u, uint32_t v) {
                       int32_t iu = fixedToPixel(u);
                       int32_t iv = fixedToPixel(v);
                       if (iu < 0 || iu >= width || iv < 0 || iv >= height) {
                         return;
                       }
                       uint32_t &d = targetWords[index];
                       if (smooth && iu != width - 1 && iv != height - 1) {
                         sampler.bilinear(d, iu, iv, u, v);
                       } else {
                         sampler.nearest(d, iu, iv);
                       }
                     });
    }
  }
  target->unlock();
  image->unlock();
}
