#pragma once

#include <cstdint>
#include <vector>

// A decoded picture: 0xAARRGGBB pixels, row by row from the top, pixel
// (x, y) at y * width + x. The image kind copies it into its surface.
struct DecodedImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};
