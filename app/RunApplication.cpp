#include "app/RunApplication.h"

#include "app/MainLoop.h"
#include "engine/core/FrameTimer.h"
#include "engine/platform/Display.h"
#include "platform/Window.h"

namespace {

constexpr const char *GAME_NAME = "Culinaro";
constexpr int32_t PICTURE_WIDTH = 800;
constexpr int32_t PICTURE_HEIGHT = 600;
constexpr int32_t DESKTOP_DEPTH = 0;
constexpr int32_t ICON_ID = 101;
constexpr int32_t BUSY_CURSOR = 1;
constexpr int32_t FRAME_RATE = 60;

} // namespace

int32_t runApplication(Application *) {
  // A screen no larger than the picture has no room for a window.
  bool fullscreen = GetSystemMetrics(SM_CXSCREEN) <= PICTURE_WIDTH &&
                    GetSystemMetrics(SM_CYSCREEN) <= PICTURE_HEIGHT;
  Display::create(GAME_NAME, PICTURE_WIDTH, PICTURE_HEIGHT, fullscreen,
                  DESKTOP_DEPTH, ICON_ID);
  Display *display = Display::instance();
  display->setCursorShape(BUSY_CURSOR);

  FrameTimer::create();
  FrameTimer *frameTimer = FrameTimer::instance();
  frameTimer->setFrameRate(FRAME_RATE);
  frameTimer->setOverlay(display);
  frameTimer->addTask(display);

  return runMainLoop();
}
