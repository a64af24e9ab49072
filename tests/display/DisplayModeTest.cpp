#include "engine/platform/DisplayMode.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t FRAMED_STYLE =
    WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// The choice the display makes when it opens an 800x600 picture with the
// desktop's depth: whether a window is allowed, then the mode on the desktop.
struct Choice {
  bool fullscreen;
  int32_t depthBytes;
  bool windowAllowed;
};

Choice choose(int32_t screenWidth, int32_t screenHeight, bool storedFullscreen,
              int32_t desktopBits) {
  RECT outer{0, 0, 800, 600};
  AdjustWindowRectEx(&outer, FRAMED_STYLE, 0);
  bool windowAllowed = DisplayMode::windowFits(screenWidth, screenHeight,
                                               outer.right - outer.left,
                                               outer.bottom - outer.top);
  DisplayMode mode = DisplayMode::onDesktop(storedFullscreen || !windowAllowed,
                                            0, desktopBits / 8);
  return {mode.fullscreen, mode.depthBytes, windowAllowed};
}

TEST(DisplayMode, ChoosesFromScreenStoredChoiceAndDesktopDepth) {
  struct Case {
    int32_t screenWidth;
    int32_t screenHeight;
    bool storedFullscreen;
    int32_t desktopBits;
    Choice expected;
  };
  const Case cases[] = {
      {1024, 768, false, 32, {false, 4, true}},
      {1024, 768, true, 32, {true, 4, true}},
      {1024, 768, false, 16, {false, 2, true}},
      {1024, 768, true, 16, {true, 2, true}},
      // 24-bit pixels cannot be drawn on: full screen at 16 bits.
      {1024, 768, false, 24, {true, 2, true}},
      {1024, 768, true, 24, {true, 2, true}},
      {800, 600, false, 32, {true, 4, false}},
      {640, 480, false, 16, {true, 2, false}},
      // Too high for the framed window though wide enough, and the other
      // way round.
      {1024, 600, false, 32, {true, 4, false}},
      {800, 768, false, 32, {true, 4, false}},
  };
  for (const Case &c : cases) {
    Choice chosen = choose(c.screenWidth, c.screenHeight, c.storedFullscreen,
                           c.desktopBits);
    SCOPED_TRACE(testing::Message()
                 << c.screenWidth << "x" << c.screenHeight << " stored "
                 << c.storedFullscreen << " depth " << c.desktopBits);
    EXPECT_EQ(chosen.fullscreen, c.expected.fullscreen);
    EXPECT_EQ(chosen.depthBytes, c.expected.depthBytes);
    EXPECT_EQ(chosen.windowAllowed, c.expected.windowAllowed);
  }
}

TEST(DisplayMode, FullScreenTakesTheRequestedDepthAndAWindowTheDesktops) {
  EXPECT_EQ(DisplayMode::onDesktop(true, 2, 4).depthBytes, 2);
  EXPECT_EQ(DisplayMode::onDesktop(false, 2, 4).depthBytes, 4);
  EXPECT_EQ(DisplayMode::onDesktop(true, 3, 4).depthBytes, 4);
  EXPECT_EQ(DisplayMode::onDesktop(false, 0, 3).requestedDepth, 2);
}

} // namespace
