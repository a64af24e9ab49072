/*
 * Copies 32-bit ARGB pixels into a 16-bit surface with separate alpha bytes, or extracts one
 * channel into a byte map. Both loops run over the pixels as one flat array, without regard to
 * rows. When the source is not ARGB or memory is absent, they copy nothing, yet the new object is
 * still returned.
 */
#include "engine/graphics/PixelConversion.h"

#include "engine/graphics/ChannelBits.h"

#include <algorithm>

namespace {

// Negative sizes count as zero; cast directly to size_t they would become huge.
size_t pixelCount(const Surface *surface) {
  return static_cast<size_t>(std::max(surface->getWidth(), 0)) *
         static_cast<size_t>(std::max(surface->getHeight(), 0));
}

uint16_t place(uint32_t byte, int32_t loss, int32_t shift, int32_t mask) {
  return static_cast<uint16_t>(((byte >> loss) << shift) &
                               static_cast<uint32_t>(mask));
}

} // namespace

MemorySurface16 *convertToSurface16(Surface *source) {
  auto *copy = new MemorySurface16(source->getWidth(), source->getHeight());
  refreshSurface16(source, copy);
  return copy;
}

void refreshSurface16(Surface *source, MemorySurface16 *copy) {
  const auto *from = static_cast<const uint32_t *>(source->getPixels());
  uint16_t *to = copy->pixelWords();
  uint8_t *alpha = copy->getAlphaBytes();
  if (from == nullptr || to == nullptr || alpha == nullptr ||
      !isArgb32(source)) {
    return;
  }
  const PixelFormat &format = *copy->getPixelFormat();
  // The smaller count keeps the loop inside both buffers if the sizes differ.
  size_t count = std::min(pixelCount(source), pixelCount(copy));
  for (size_t i = 0; i < count; ++i) {
    uint32_t word = from[i];
    uint32_t a = word >> 24;
    // In 5-6-5, 0xFF8040C0 becomes 0x8000 | 0x0200 | 0x0018 = 0x8218, and its alpha of 0xFF
    // survives only in the alpha array.
    to[i] =
        place((word >> 8) & 0xFF, format.lossG, format.shiftG, format.maskG) |
        place((word >> 16) & 0xFF, format.lossR, format.shiftR, format.maskR) |
        place(a, format.lossA, format.shiftA, format.maskA) |
        place(word & 0xFF, format.lossB, format.shiftB, format.maskB);
    alpha[i] = static_cast<uint8_t>(a);
  }
}

ChannelMap *makeChannelMap(Surface *source, int32_t channel) {
  // The channel is replaced by alpha before the lookup, so exactChannelShift sees only known
  // channels.
  int32_t shift = channel >= RED_CHANNEL && channel <= BLUE_CHANNEL
                      ? *exactChannelShift(channel)
                      : *exactChannelShift(ALPHA_CHANNEL);
  auto *map = new ChannelMap(source->getWidth(), source->getHeight());
  const auto *from = static_cast<const uint32_t *>(source->getPixels());
  uint8_t *to = map->data();
  if (from == nullptr || to == nullptr || !isArgb32(source)) {
    return map;
  }
  size_t count = pixelCount(source);
  for (size_t i = 0; i < count; ++i) {
    to[i] = static_cast<uint8_t>((from[i] >> shift) & 0xFF);
  }
  return map;
}
