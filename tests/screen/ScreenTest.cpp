#include "tests/screen/WindowDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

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

// Started where there is no screen to show it on, the program says that it
// cannot make its window and ends, rather than run unseen.
TEST(NoScreen, TheProgramSaysItCannotMakeItsWindowAndEnds) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("culinaro-no-screen-" + std::to_string(std::rand()));
  std::filesystem::create_directories(folder);
  const std::string output = (folder / "output").string();
  const std::string home = folder.string();
  // Well past a sanitized start-up; an unseen run would last until it.
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME=" +
      home + " XDG_CONFIG_HOME=" + home + " XDG_STATE_HOME=" + home + " " +
      SCREEN_ENVIRONMENT + " timeout 60 " + PROGRAM_PATH + " >" + output +
      " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  constexpr int TIMED_OUT = 124;
  EXPECT_NE(WEXITSTATUS(status), TIMED_OUT) << "the program ran unseen";
  EXPECT_NE(WEXITSTATUS(status), 0);
  std::ifstream file(output);
  const std::string printed((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
  EXPECT_NE(printed.find("Something went wrong with creating the game-window."),
            std::string::npos)
      << printed;
  std::filesystem::remove_all(folder);
}

} // namespace
