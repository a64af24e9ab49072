/*
 * Draws a 16-bit image by visiting each target pixel of the span's box and fetching the one image
 * pixel it maps to. Both surfaces stay locked during the walk and are unlocked even when nothing
 * could be drawn.
 */
#include "engine/graphics/TransformedDraw16.h"

#include "engine/graphics/FixedPoint.h"
#include "engine/graphics/Opacity.h"
#include "engine/graphics/rows/Blend565.h"

void drawTransformed16(MemorySurface16 *target, MemorySurface16 *image,
                       const AffineSpan &span, int32_t alpha, bool useAlpha) {
  image->lock();
  target->lock();
  uint16_t *targetWords = target->pixelWords();
  const uint16_t *imageWords = image->pixelWords();
  const uint8_t *imageAlpha = image->getAlphaBytes();
  if (targetWords != nullptr && imageWords != nullptr) {
    int32_t width = image->getWidth();
    int32_t height = image->getHeight();
    bool perPixel = useAlpha && imageAlpha != nullptr;
    auto canvasAlpha = static_cast<uint32_t>(alpha);
    ptrdiff_t firstIndex = target->pixelIndex(span.box.x, span.box.y);
    // The pitch is in bytes, while the walk counts 16-bit words.
    ptrdiff_t rowStride = target->getPitch() >> 1;
    walkAffineSpan(span, firstIndex, rowStride,
                   [&](ptrdiff_t index, uint32_t u, uint32_t v) {
                     int32_t iu = fixedToPixel(u);
                     int32_t iv = fixedToPixel(v);
                     // The box is only the bounding box of a rotated image, so its corners can map
                     // outside the image.
                     if (iu < 0 || iu >= width || iv < 0 || iv >= height) {
                       return;
                     }
                     ptrdiff_t source = static_cast<ptrdiff_t>(iv) * width + iu;
                     uint16_t &d = targetWords[index];
                     if (perPixel) {
                       // At canvas alpha 255 a sample alpha of 255 gives 254, so even opaque
                       // samples go through the blend here.
                       uint32_t e = (imageAlpha[source] * canvasAlpha) >> 8;
                       if (e != 0) {
                         d = blend565(d, imageWords[source], e);
                       }
                     } else if (alpha == OPAQUE_ALPHA) {
                       d = imageWords[source];
                     } else {
                       d = blend565(d, imageWords[source], canvasAlpha);
                     }
                   });
  }
  target->unlock();
  image->unlock();
}
