#include "platform/Cursor.h"
#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

#include <map>

namespace {

// SDL has no help shape; the arrow stands in for it.
bool systemCursorFor(int32_t shape, SDL_SystemCursor &cursor) {
  switch (shape) {
  case IDC_ARROW:
  case IDC_HELP:
    cursor = SDL_SYSTEM_CURSOR_ARROW;
    return true;
  case IDC_IBEAM:
    cursor = SDL_SYSTEM_CURSOR_IBEAM;
    return true;
  case IDC_WAIT:
    cursor = SDL_SYSTEM_CURSOR_WAIT;
    return true;
  case IDC_HAND:
    cursor = SDL_SYSTEM_CURSOR_HAND;
    return true;
  case IDC_APPSTARTING:
    cursor = SDL_SYSTEM_CURSOR_WAITARROW;
    return true;
  default:
    return false;
  }
}

HCURSOR shownCursor = nullptr;

} // namespace

HCURSOR LoadCursorA(int32_t shape) {
  SDL_SystemCursor systemCursor;
  if (!ensureSdlVideo() || !systemCursorFor(shape, systemCursor)) {
    return nullptr;
  }
  // Shared cursors live as long as the program, as system cursors do.
  static std::map<SDL_SystemCursor, SDL_Cursor *> loaded;
  SDL_Cursor *&cursor = loaded[systemCursor];
  if (cursor == nullptr) {
    cursor = SDL_CreateSystemCursor(systemCursor);
  }
  return reinterpret_cast<HCURSOR>(cursor);
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = shownCursor;
  shownCursor = cursor;
  if (cursor != nullptr) {
    SDL_SetCursor(reinterpret_cast<SDL_Cursor *>(cursor));
    SDL_ShowCursor(SDL_ENABLE);
  } else {
    SDL_ShowCursor(SDL_DISABLE);
  }
  return previous;
}
