#include "platform/Cursor.h"
#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

#include <array>

namespace {

// A cursor handle names a shape; SDL makes the cursor when it is first shown,
// and keeps it for the program's life, as system cursors are.
struct SystemCursor {
  int32_t shape;
  SDL_SystemCursor sdlShape;
  SDL_Cursor *cursor;
};

// SDL has no help shape; the arrow stands in for it.
std::array<SystemCursor, 6> systemCursors = {{
    {IDC_ARROW, SDL_SYSTEM_CURSOR_ARROW, nullptr},
    {IDC_HELP, SDL_SYSTEM_CURSOR_ARROW, nullptr},
    {IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM, nullptr},
    {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT, nullptr},
    {IDC_HAND, SDL_SYSTEM_CURSOR_HAND, nullptr},
    {IDC_APPSTARTING, SDL_SYSTEM_CURSOR_WAITARROW, nullptr},
}};

HCURSOR shownCursor = nullptr;

} // namespace

HCURSOR LoadCursorA(int32_t shape) {
  for (SystemCursor &systemCursor : systemCursors) {
    if (systemCursor.shape == shape) {
      return reinterpret_cast<HCURSOR>(&systemCursor);
    }
  }
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = shownCursor;
  shownCursor = cursor;
  if (!ensureSdlVideo()) {
    return previous;
  }
  if (cursor == nullptr) {
    SDL_ShowCursor(SDL_DISABLE);
    return previous;
  }
  auto *systemCursor = reinterpret_cast<SystemCursor *>(cursor);
  if (systemCursor->cursor == nullptr) {
    systemCursor->cursor = SDL_CreateSystemCursor(systemCursor->sdlShape);
  }
  if (systemCursor->cursor != nullptr) {
    SDL_SetCursor(systemCursor->cursor);
  }
  SDL_ShowCursor(SDL_ENABLE);
  return previous;
}

HCURSOR GetCursor() { return shownCursor; }
