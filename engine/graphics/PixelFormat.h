#pragma once

#include <cstdint>

// Where each channel byte goes in a pixel: a byte v enters as
// ((v >> loss) << shift) & mask.
struct PixelFormat {
  int32_t bytesPerPixel = 0;
  int32_t maskA = 0;
  int32_t maskR = 0;
  int32_t maskG = 0;
  int32_t maskB = 0;
  int32_t lossA = 0;
  int32_t lossR = 0;
  int32_t lossG = 0;
  int32_t lossB = 0;
  int32_t shiftA = 0;
  int32_t shiftR = 0;
  int32_t shiftG = 0;
  int32_t shiftB = 0;

  static PixelFormat argb32();
  static PixelFormat rgb565();

  // Derives the losses and shifts from the four masks.
  static void fromMasks(PixelFormat &format);
  // The colour 0xAARRGGBB as a pixel of this format.
  static uint32_t pack(const PixelFormat &format, uint32_t colour);
};
