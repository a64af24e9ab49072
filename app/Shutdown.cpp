#include "app/Shutdown.h"

#include "app/Application.h"
#include "engine/core/FrameTimer.h"
#include "engine/platform/Display.h"
#include "game/day/LevelDescription.h"

void shutdown() {
  LevelDescription::releaseInstance();
  if (Display *display = Display::instance()) {
    display->destroyWindow();
  }
  Application::releaseInstance();
  FrameTimer::releaseInstance();
  Display::releaseInstance();
}
