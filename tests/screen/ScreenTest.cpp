#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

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
    valid = bytesPerPixel > 0 && bytesPerPixel <= 4 &&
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
  // Near black rather than exactly: a dump that joins a 16-bit screen with
  // windows of a 24-bit visual shifts the colours a little.
  bool isBlack(uint32_t x, uint32_t y) const {
    uint32_t colour = colourAt(x, y);
    for (uint32_t mask : masks) {
      if (mask == 0) {
        return false;
      }
      uint32_t channel = (colour & mask) >> std::countr_zero(mask);
      uint32_t largest = mask >> std::countr_zero(mask);
      if (channel * 255 / largest >= DARK_LIMIT) {
        return false;
      }
    }
    return true;
  }

private:
  static constexpr size_t HEADER_FIELDS = 25;
  static constexpr uint32_t COLOUR_ENTRY_SIZE = 12;
  static constexpr uint32_t DARK_LIMIT = 64;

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

struct PictureArea {
  uint32_t left = UINT32_MAX;
  uint32_t top = UINT32_MAX;
  uint32_t right = 0;
  uint32_t bottom = 0;
  uint64_t pixels = 0;
};

// The pixels of the dump that are not near black, as the root is, and the
// rectangle around them.
PictureArea pictureAreaOf(const WindowDump &dump) {
  PictureArea area;
  for (uint32_t y = 0; y < dump.height; ++y) {
    for (uint32_t x = 0; x < dump.width; ++x) {
      if (!dump.isBlack(x, y)) {
        area.left = std::min(area.left, x);
        area.top = std::min(area.top, y);
        area.right = std::max(area.right, x + 1);
        area.bottom = std::max(area.bottom, y + 1);
        ++area.pixels;
      }
    }
  }
  return area;
}

class ScreenTest : public ::testing::TestWithParam<const char *> {};

// The program shows its 800x600 picture, the loading screen, in a window
// on a larger screen and over the whole screen on one of its own size, and
// ends cleanly when told to terminate.
TEST_P(ScreenTest, ShowsThePictureAndEndsCleanlyOnTermination) {
  std::string geometry = GetParam();
  std::string screenshot = (std::filesystem::temp_directory_path() /
                            ("culinaro-screen-" + geometry + "-" +
                             std::to_string(std::rand()) + ".xwd"))
                               .string();
  std::string command = std::string(SCREEN_ENVIRONMENT) + " " +
                        RUN_ON_VIRTUAL_SCREEN + " " + PROGRAM_PATH + " " +
                        geometry + " " + screenshot;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  WindowDump dump(screenshot);
  std::filesystem::remove(screenshot);
  ASSERT_TRUE(dump.valid);
  PictureArea picture = pictureAreaOf(dump);
  EXPECT_EQ(picture.right - picture.left, 800u);
  EXPECT_EQ(picture.bottom - picture.top, 600u);
  // The screen's own dark lines and letters are not told from the root.
  EXPECT_GE(picture.pixels, 800u * 600u * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(VirtualScreens, ScreenTest,
                         ::testing::Values("1024x768x24", "1024x768x16",
                                           "800x600x24"));

} // namespace
