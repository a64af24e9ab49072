#include "tests/screen/WindowDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using screen_test::WindowDump;

struct BlackArea {
  uint32_t left = UINT32_MAX;
  uint32_t top = UINT32_MAX;
  uint32_t right = 0;
  uint32_t bottom = 0;
  uint64_t pixels = 0;
};

// The near-black pixels of the dump and the rectangle around them.
BlackArea blackAreaOf(const WindowDump &dump) {
  BlackArea area;
  for (uint32_t y = 0; y < dump.height; ++y) {
    for (uint32_t x = 0; x < dump.width; ++x) {
      if (dump.isBlack(x, y)) {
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

// The program shows its cleared 800x600 back buffer, black, in a window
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
  BlackArea picture = blackAreaOf(dump);
  EXPECT_EQ(picture.right - picture.left, 800u);
  EXPECT_EQ(picture.bottom - picture.top, 600u);
  EXPECT_EQ(picture.pixels, 800u * 600u);
}

INSTANTIATE_TEST_SUITE_P(VirtualScreens, ScreenTest,
                         ::testing::Values("1024x768x24", "1024x768x16",
                                           "800x600x24"));

} // namespace
