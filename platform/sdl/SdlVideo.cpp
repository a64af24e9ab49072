#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

namespace {

constexpr const char *UNSEEN_DRIVERS[] = {"offscreen", "dummy"};

bool showsNothing(const char *driver) {
  for (const char *unseen : UNSEEN_DRIVERS) {
    if (driver != nullptr && SDL_strcmp(driver, unseen) == 0) {
      return true;
    }
  }
  return false;
}

class SdlVideo {
public:
  SdlVideo() {
    // Closing the window is a request the program answers itself; only a
    // termination signal makes SDL report a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Without a screen SDL settles on a driver that shows nothing, and the
    // game would run unseen for ever; such a driver serves only when it is
    // asked for by name (the tests' dummy driver).
    if (started && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr &&
        showsNothing(SDL_GetCurrentVideoDriver())) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      started = false;
    }
  }
  ~SdlVideo() {
    if (started) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      SDL_Quit();
    }
  }
  bool started = false;
};

} // namespace

bool ensureSdlVideo() {
  static SdlVideo video;
  return video.started;
}
