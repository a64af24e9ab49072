#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

namespace {

class SdlVideo {
public:
  SdlVideo() {
    // Closing the window is a request the program answers itself; only a
    // termination signal makes SDL report a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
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
