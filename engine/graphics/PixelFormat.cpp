/*
 * Describes pixel layouts by channel masks and packs ARGB colours into them. fromMasks must run
 * after the masks are set, because pack relies on the loss and shift it derives.
 */
#include "engine/graphics/PixelFormat.h"

#include <bit>

namespace {

// Mask 0x07E0 spans bits 5 to 10, so shift is 5 and loss is 8 - 6 = 2. An empty mask keeps loss 8,
// which shifts the whole byte away. The bits must be contiguous and at most 8.
void lossAndShift(int32_t mask, int32_t &loss, int32_t &shift) {
  constexpr int32_t BITS_PER_CHANNEL = 8;
  loss = BITS_PER_CHANNEL;
  shift = 0;
  auto bits = static_cast<uint32_t>(mask);
  if (bits == 0) {
    return;
  }
  int32_t lowest = std::countr_zero(bits);
  int32_t highest = 31 - std::countl_zero(bits);
  shift = lowest;
  loss = BITS_PER_CHANNEL - (highest - lowest + 1);
}

uint32_t place(uint32_t byte, int32_t loss, int32_t shift, int32_t mask) {
  return ((byte >> loss) << shift) & static_cast<uint32_t>(mask);
}

} // namespace

PixelFormat PixelFormat::argb32() {
  PixelFormat format;
  format.bytesPerPixel = 4;
  format.maskA = static_cast<int32_t>(0xFF000000u);
  format.maskR = 0x00FF0000;
  format.maskG = 0x0000FF00;
  format.maskB = 0x000000FF;
  fromMasks(format);
  return format;
}

PixelFormat PixelFormat::rgb565() {
  PixelFormat format;
  format.bytesPerPixel = 2;
  format.maskR = 0xF800;
  format.maskG = 0x07E0;
  format.maskB = 0x001F;
  fromMasks(format);
  return format;
}

void PixelFormat::fromMasks(PixelFormat &format) {
  lossAndShift(format.maskA, format.lossA, format.shiftA);
  lossAndShift(format.maskR, format.lossR, format.shiftR);
  lossAndShift(format.maskG, format.lossG, format.shiftG);
  lossAndShift(format.maskB, format.lossB, format.shiftB);
}

// In rgb565, red 0xFF, green 0x80 and blue 0 give 0xF800 | 0x0400 = 0xFC00.
uint32_t PixelFormat::pack(const PixelFormat &format, uint32_t colour) {
  return place(colour >> 24, format.lossA, format.shiftA, format.maskA) |
         place((colour >> 16) & 0xFF, format.lossR, format.shiftR,
               format.maskR) |
         place((colour >> 8) & 0xFF, format.lossG, format.shiftG,
               format.maskG) |
         place(colour & 0xFF, format.lossB, format.shiftB, format.maskB);
}
