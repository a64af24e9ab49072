/*
 * Shows an SDL message box over the owner's window, or without a parent when the owner has no
 * record, and writes the text to stderr when SDL cannot show it.
 */
#include "platform/MessageBox.h"
#include "platform/sdl/SdlWindowTable.h"

#include <SDL.h>

#include <cstdio>

int32_t MessageBoxA(HWND owner, const char *text, const char *caption,
                    UINT type) {
  uint32_t flags = SDL_MESSAGEBOX_INFORMATION;
  // In Win32 the warning value (0x30) contains the error bit (0x10), so the warning is tested
  // first and as a whole mask.
  if ((type & MB_ICONWARNING) == MB_ICONWARNING) {
    flags = SDL_MESSAGEBOX_WARNING;
  } else if ((type & MB_ICONERROR) == MB_ICONERROR) {
    flags = SDL_MESSAGEBOX_ERROR;
  }
  const WindowRecord *record = SdlWindowTable::instance().find(owner);
  SDL_Window *parent = record != nullptr ? record->window : nullptr;
  if (SDL_ShowSimpleMessageBox(flags, caption, text, parent) != 0) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
  }
  return 1;
}
