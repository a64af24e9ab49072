/*
 * Win32-style window, mouse and screen calls carried out by SDL. A class must be registered before
 * CreateWindowExA can use it; creation stores a record in the window table, and later calls find
 * the SDL window there by its handle. Callers give outer positions and sizes, while SDL and the
 * records use those of the client area, so the reckoned frame is taken off on the way in.
 * AdjustWindowRectEx adds the same frame, which keeps the two directions consistent.
 */
#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "platform/sdl/SdlMessageQueue.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindowTable.h"

#include <SDL.h>

#include <cmath>

namespace {

// A window manager's frame is not known before the window is mapped; a
// typical one is reckoned with, so that whether a framed window fits the
// screen can be told before it is made.
constexpr int32_t FRAME_BORDER = 4;
constexpr int32_t FRAME_CAPTION = 28;

// The fields are the thickness of each side, not coordinates. WS_CAPTION is made of two bits in
// Win32, so the whole mask is compared and a window with just one of them counts as frameless.
RECT frameOf(uint32_t style) {
  if ((style & WS_CAPTION) != WS_CAPTION) {
    return {};
  }
  return {FRAME_BORDER, FRAME_CAPTION, FRAME_BORDER, FRAME_BORDER};
}

// The window that holds the mouse capture, null when none does. SDL's own capture is switched on
// and off along with it.
HWND capturedWindow = nullptr;

} // namespace

bool RegisterClassA(const WNDCLASSA *windowClass) {
  return windowClass != nullptr &&
         SdlWindowTable::instance().registerClass(*windowClass);
}

bool UnregisterClassA(const char *className) {
  return className != nullptr &&
         SdlWindowTable::instance().unregisterClass(className);
}

HWND CreateWindowExA(uint32_t exStyle, const char *className, const char *title,
                     uint32_t style, int32_t x, int32_t y, int32_t width,
                     int32_t height) {
  if (!ensureSdlVideo() || className == nullptr) {
    return nullptr;
  }
  SdlWindowTable &table = SdlWindowTable::instance();
  const WNDCLASSA *windowClass = table.findClass(className);
  if (windowClass == nullptr) {
    return nullptr;
  }
  // With a caption, an outer 648x512 window at (100, 100) gets a 640x480 client area at (104,
  // 128).
  RECT frame = frameOf(style);
  int32_t left = x + frame.left;
  int32_t top = y + frame.top;
  // Hidden until ShowWindow, so the program can finish its setup first.
  uint32_t flags = SDL_WINDOW_HIDDEN;
  if ((style & WS_POPUP) != 0) {
    flags |= SDL_WINDOW_BORDERLESS;
  }
  if ((exStyle & WS_EX_TOPMOST) != 0) {
    flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  }
  SDL_Window *window =
      SDL_CreateWindow(title != nullptr ? title : "", left, top,
                       width - frame.left - frame.right,
                       height - frame.top - frame.bottom, flags);
  if (window == nullptr) {
    return nullptr;
  }
  // In this layer an icon handle is a pointer to an SDL surface.
  if (windowClass->hIcon != nullptr) {
    SDL_SetWindowIcon(window,
                      reinterpret_cast<SDL_Surface *>(windowClass->hIcon));
  }
  // The record must be in the table before WM_CREATE is sent, since SendMessageA looks the
  // procedure up there. The procedure's answer is not used.
  HWND handle = table.add(
      {window, windowClass->lpfnWndProc, windowClass->style, style, left, top});
  SendMessageA(handle, WM_CREATE, 0, 0);
  return handle;
}

bool DestroyWindow(HWND window) {
  SdlWindowTable &table = SdlWindowTable::instance();
  if (table.find(window) == nullptr) {
    return false;
  }
  // Sent while the record and the SDL window still exist, so the procedure can use the handle
  // during its cleanup.
  SendMessageA(window, WM_DESTROY, 0, 0);
  if (capturedWindow == window) {
    ReleaseCapture();
  }
  // The procedure may have destroyed the window itself.
  if (WindowRecord *record = table.find(window)) {
    SDL_DestroyWindow(record->window);
    table.remove(window);
  }
  return true;
}

// The show command is ignored: the window is shown whatever its value.
bool ShowWindow(HWND window, int32_t) {
  WindowRecord *record = SdlWindowTable::instance().find(window);
  if (record == nullptr) {
    return false;
  }
  SDL_ShowWindow(record->window);
  return true;
}

bool AdjustWindowRectEx(RECT *rect, uint32_t style, uint32_t) {
  if (rect == nullptr) {
    return false;
  }
  // The inverse of the sum in CreateWindowExA: a captioned client area of (0, 0, 640, 480) becomes
  // (-4, -28, 644, 484), which is 648x512.
  RECT frame = frameOf(style);
  rect->left -= frame.left;
  rect->top -= frame.top;
  rect->right += frame.right;
  rect->bottom += frame.bottom;
  return true;
}

bool MoveWindow(HWND window, int32_t x, int32_t y, int32_t width,
                int32_t height) {
  WindowRecord *record = SdlWindowTable::instance().find(window);
  if (record == nullptr) {
    return false;
  }
  // The style kept from creation decides the frame, so a move reckons with the same one as
  // CreateWindowExA did.
  RECT frame = frameOf(record->style);
  record->left = x + frame.left;
  record->top = y + frame.top;
  SDL_SetWindowPosition(record->window, record->left, record->top);
  SDL_SetWindowSize(record->window, width - frame.left - frame.right,
                    height - frame.top - frame.bottom);
  return true;
}

bool GetCursorPos(POINT *point) {
  if (point == nullptr || !ensureSdlVideo()) {
    return false;
  }
  SDL_GetGlobalMouseState(&point->x, &point->y);
  return true;
}

bool ScreenToClient(HWND window, POINT *point) {
  WindowRecord *record = SdlWindowTable::instance().find(window);
  if (record == nullptr || point == nullptr) {
    return false;
  }
  int32_t left = 0;
  int32_t top = 0;
  // SDL is asked rather than the record, which holds only where the program put the window and not
  // where the user dragged it.
  SDL_GetWindowPosition(record->window, &left, &top);
  point->x -= left;
  point->y -= top;
  // A scaled picture is addressed in its own pixels, as mouse messages are.
  if (SDL_Renderer *renderer = SDL_GetRenderer(record->window)) {
    float x = 0;
    float y = 0;
    SDL_RenderWindowToLogical(renderer, point->x, point->y, &x, &y);
    // Rounding down keeps a point just outside the picture outside: -0.5 becomes -1, where a plain
    // cast would give 0.
    point->x = static_cast<int32_t>(std::floor(x));
    point->y = static_cast<int32_t>(std::floor(y));
  }
  return true;
}

// The previous holder is returned even for an unknown window, in which case the capture stays as
// it was.
HWND SetCapture(HWND window) {
  HWND previous = capturedWindow;
  if (SdlWindowTable::instance().find(window) != nullptr) {
    SDL_CaptureMouse(SDL_TRUE);
    capturedWindow = window;
  }
  return previous;
}

bool ReleaseCapture() {
  if (capturedWindow == nullptr) {
    return false;
  }
  SDL_CaptureMouse(SDL_FALSE);
  capturedWindow = nullptr;
  return true;
}

bool InvalidateRect(HWND window) {
  if (SdlWindowTable::instance().find(window) == nullptr) {
    return false;
  }
  // Repeated requests merge, as the queue keeps at most one pending paint for each window.
  SdlMessageQueue::instance().postPaint(window);
  return true;
}

// Sizes are those of SDL's first display; 0 stands for a failure or an index not handled here.
int32_t GetSystemMetrics(int32_t index) {
  SDL_DisplayMode mode;
  if (!ensureSdlVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    return 0;
  }
  switch (index) {
  case SM_CXSCREEN:
    return mode.w;
  case SM_CYSCREEN:
    return mode.h;
  default:
    return 0;
  }
}

int32_t GetDeviceCaps(int32_t index) {
  SDL_DisplayMode mode;
  if (index != BITSPIXEL || !ensureSdlVideo() ||
      SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    return 0;
  }
  // Counts storage, not colour bits: a 24-bit format kept in four bytes reports 32.
  return SDL_BYTESPERPIXEL(mode.format) * 8;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_CLOSE) {
    // This sends WM_DESTROY to the window's procedure before the call returns.
    DestroyWindow(window);
  } else if (message == WM_SYSCOMMAND && wParam == SC_MINIMIZE) {
    if (WindowRecord *record = SdlWindowTable::instance().find(window)) {
      SDL_MinimizeWindow(record->window);
    }
  }
  return 0;
}
