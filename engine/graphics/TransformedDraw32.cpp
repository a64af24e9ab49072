#include "engine/graphics/TransformedDraw32.h"

#include "engine/graphics/FixedPoint.h"
#include "engine/graphics/Opacity.h"
#include "engine/graphics/rows/Blend32.h"

namespace {

// Bilinear alpha results at or below this leave the pixel, above the upper
// one they are written.
constexpr uint32_t FAINT_COVERAGE = 5;
constexpr uint32_t SOLID_COVERAGE = 250;

struct Neighbours {
  uint32_t pixel[4];
  float weight[4];
};

uint32_t channelOf(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xFF;
}

class Sampler32 {
public:
  Sampler32(const uint32_t *pixels, int32_t width, uint32_t alpha,
            bool hasAlpha)
      : pixels(pixels), width(width), alpha(alpha), hasAlpha(hasAlpha) {}

  void nearest(uint32_t &d, int32_t u, int32_t v) const {
    uint32_t s = pixels[static_cast<ptrdiff_t>(v) * width + u];
    if (!hasAlpha) {
      d = alpha == static_cast<uint32_t>(OPAQUE_ALPHA)
              ? writePixel(d, s)
              : blendPixel(d, s, alpha);
      return;
    }
    uint32_t e = effectiveAlpha(s >> 24, alpha);
    if (e != 0) {
      d = blendPixel(d, s, e);
    }
  }

  void bilinear(uint32_t &d, int32_t u, int32_t v, float fa, float fb) const {
    Neighbours n = neighbours(u, v, fa, fb);
    if (!hasAlpha) {
      uint32_t s = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i) {
          sum += n.weight[i] * static_cast<float>(channelOf(n.pixel[i], shift));
        }
        s |= static_cast<uint32_t>(sum) << shift;
      }
      d = alpha == static_cast<uint32_t>(OPAQUE_ALPHA)
              ? writePixel(d, s)
              : blendPixel(d, s, alpha);
      return;
    }
    // Four clear neighbours give no coverage: the common case around a
    // sprite, answered before any float work.
    if (((n.pixel[0] | n.pixel[1] | n.pixel[2] | n.pixel[3]) >> 24) == 0) {
      return;
    }
    uint32_t coverage[4];
    uint32_t coverageSum = 0;
    for (int i = 0; i < 4; ++i) {
      coverage[i] = static_cast<uint32_t>(static_cast<float>(n.pixel[i] >> 24) *
                                          n.weight[i]);
      coverageSum += coverage[i];
    }
    uint32_t e = (coverageSum * alpha) >> 8;
    if (e <= FAINT_COVERAGE) {
      return;
    }
    // The colour comes out multiplied by its coverage and is then blended at
    // that coverage again, so soft edges come out darker: the established
    // look of smooth sprites, kept on purpose.
    uint32_t s = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      uint32_t sum = 0;
      for (int i = 0; i < 4; ++i) {
        sum += channelOf(n.pixel[i], shift) * coverage[i];
      }
      s |= (sum >> 8) << shift;
    }
    d = e > SOLID_COVERAGE ? writePixel(d, s) : blendPixel(d, s, e);
  }

private:
  Neighbours neighbours(int32_t u, int32_t v, float fa, float fb) const {
    const uint32_t *p = pixels + static_cast<ptrdiff_t>(v) * width + u;
    return Neighbours{{p[0], p[1], p[width], p[width + 1]},
                      {(1.0f - fa) * (1.0f - fb), fa * (1.0f - fb),
                       (1.0f - fa) * fb, fa * fb}};
  }

  const uint32_t *pixels;
  int32_t width;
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
    walkAffineSpan(span, firstIndex, rowStride,
                   [&](ptrdiff_t index, uint32_t u, uint32_t v) {
                     int32_t iu = fixedToPixel(u);
                     int32_t iv = fixedToPixel(v);
                     if (iu < 0 || iu >= width || iv < 0 || iv >= height) {
                       return;
                     }
                     uint32_t &d = targetWords[index];
                     if (smooth && iu != width - 1 && iv != height - 1) {
                       sampler.bilinear(d, iu, iv, fixedFraction(u),
                                        fixedFraction(v));
                     } else {
                       sampler.nearest(d, iu, iv);
                     }
                   });
  }
  target->unlock();
  image->unlock();
}
