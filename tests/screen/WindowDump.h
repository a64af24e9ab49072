#pragma once

#include <png.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace screen_test {

struct Rgb {
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
};

// Whether two colours match within `tolerance` on each channel: a 16-bit
// screen keeps 5 or 6 bits of each.
inline bool near(Rgb a, Rgb b, int32_t tolerance) {
  return std::abs(a.red - b.red) <= tolerance &&
         std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

// A screenshot in the X window dump format: a header of big-endian 32-bit
// fields, the colour map, then the rows of pixels.
class WindowDump {
public:
  explicit WindowDump(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file),
                 std::istreambuf_iterator<char>());
    if (bytes.size() < HEADER_FIELDS * 4) {
      return;
    }
    width = field(4);
    height = field(5);
    lsbFirst = field(7) == 0;
    bytesPerLine = field(12);
    masks = {field(14), field(15), field(16)};
    pixelsStart = field(0) + field(19) * COLOUR_ENTRY_SIZE;
    // Rows may be padded beyond their pixels: a dump of windows of several
    // visuals packs 24-bit pixels into rows of 32-bit length.
    bytesPerPixel = field(11) / 8;
    valid = bytesPerPixel > 0 && bytesPerPixel <= 4 && masks[0] != 0 &&
            masks[1] != 0 && masks[2] != 0 &&
            pixelsStart + uint64_t{bytesPerLine} * height <= bytes.size();
  }

  bool valid = false;
  uint32_t width = 0;
  uint32_t height = 0;

  uint32_t colourAt(uint32_t x, uint32_t y) const {
    size_t at = pixelsStart + size_t{y} * bytesPerLine + x * bytesPerPixel;
    uint32_t value = 0;
    for (uint32_t index = 0; index < bytesPerPixel; ++index) {
      uint32_t byte = bytes[at + index];
      value |= lsbFirst ? byte << (8 * index)
                        : byte << (8 * (bytesPerPixel - 1 - index));
    }
    return value;
  }
  // Each channel scaled to 0-255.
  Rgb rgbAt(uint32_t x, uint32_t y) const {
    uint32_t colour = colourAt(x, y);
    std::array<int32_t, 3> channels{};
    for (size_t index = 0; index < masks.size(); ++index) {
      uint32_t mask = masks[index];
      uint32_t channel = (colour & mask) >> std::countr_zero(mask);
      uint32_t largest = mask >> std::countr_zero(mask);
      channels[index] = static_cast<int32_t>(channel * 255 / largest);
    }
    return {channels[0], channels[1], channels[2]};
  }
  // Near black rather than exactly: a dump that joins a 16-bit screen with
  // windows of a 24-bit visual shifts the colours a little.
  bool isBlack(uint32_t x, uint32_t y) const {
    Rgb colour = rgbAt(x, y);
    return colour.red < DARK_LIMIT && colour.green < DARK_LIMIT &&
           colour.blue < DARK_LIMIT;
  }

  // An RGB PNG of the dump, to look at after the test.
  bool writePng(const std::string &path) const {
    FILE *out = std::fopen(path.c_str(), "wb");
    if (out == nullptr || !valid) {
      if (out != nullptr) {
        std::fclose(out);
      }
      return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                              nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0) {
      png_destroy_write_struct(&png, &info);
      std::fclose(out);
      return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t{3} * width);
    for (uint32_t y = 0; y < height; ++y) {
      for (uint32_t x = 0; x < width; ++x) {
        Rgb colour = rgbAt(x, y);
        row[3 * x] = static_cast<png_byte>(colour.red);
        row[3 * x + 1] = static_cast<png_byte>(colour.green);
        row[3 * x + 2] = static_cast<png_byte>(colour.blue);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
  }

private:
  static constexpr size_t HEADER_FIELDS = 25;
  static constexpr uint32_t COLOUR_ENTRY_SIZE = 12;
  static constexpr int32_t DARK_LIMIT = 64;

  uint32_t field(size_t index) const {
    const uint8_t *at = bytes.data() + index * 4;
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 |
           uint32_t{at[2]} << 8 | at[3];
  }

  std::vector<uint8_t> bytes;
  bool lsbFirst = true;
  uint32_t bytesPerLine = 0;
  uint32_t bytesPerPixel = 0;
  std::array<uint32_t, 3> masks{};
  size_t pixelsStart = 0;
};

} // namespace screen_test
