/*
 * Answers DirectDraw calls with SDL windows and surfaces in memory. SetCooperativeLevel remembers
 * the window and switches it in or out of full screen, and SetDisplayMode, accepted only while
 * exclusive, records a size and depth without touching the screen. GetDisplayMode reports that
 * record or else the desktop, and CreateSurface takes its depth from there. The cooperative level
 * must be set before the primary surface is created, because that surface is built on the
 * remembered window.
 */
#include "platform/sdl/SdlDirectDraw.h"

#include "platform/MemoryDirectDrawSurface.h"
#include "platform/Window.h"
#include "platform/sdl/SdlPrimarySurface.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindowTable.h"

#include <SDL.h>

namespace {

constexpr uint32_t EXCLUSIVE_FULLSCREEN = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;

} // namespace

HRESULT DirectDrawCreate(IDirectDraw7 **directDraw) {
  if (directDraw == nullptr) {
    return DDERR_GENERIC;
  }
  *directDraw = nullptr;
  if (!ensureSdlVideo()) {
    return DDERR_NODIRECTDRAWHW;
  }
  *directDraw = new SdlDirectDraw;
  return DD_OK;
}

uint32_t SdlDirectDraw::AddRef() { return ++references; }

uint32_t SdlDirectDraw::Release() {
  // The count is copied first because the member is gone after the delete.
  uint32_t left = --references;
  if (left == 0) {
    delete this;
  }
  return left;
}

HRESULT SdlDirectDraw::GetDisplayMode(DDSURFACEDESC2 *description) {
  if (description == nullptr) {
    return DDERR_GENERIC;
  }
  description->dwFlags = DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
  if (modeSet) {
    description->dwWidth = modeWidth;
    description->dwHeight = modeHeight;
    description->ddpfPixelFormat.dwRGBBitCount = modeBitsPerPixel;
    return DD_OK;
  }
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
    return DDERR_GENERIC;
  }
  description->dwWidth = static_cast<uint32_t>(desktop.w);
  description->dwHeight = static_cast<uint32_t>(desktop.h);
  description->ddpfPixelFormat.dwRGBBitCount =
      static_cast<uint32_t>(GetDeviceCaps(BITSPIXEL));
  return DD_OK;
}

HRESULT SdlDirectDraw::SetCooperativeLevel(HWND newWindow, uint32_t flags) {
  WindowRecord *record = SdlWindowTable::instance().find(newWindow);
  // Both bits are needed; either one alone is treated as a windowed request.
  bool wantsExclusive = (flags & EXCLUSIVE_FULLSCREEN) == EXCLUSIVE_FULLSCREEN;
  if (record == nullptr) {
    // Leaving a window that has gone needs nothing more.
    return wantsExclusive ? DDERR_GENERIC : DD_OK;
  }
  // Repeating the exclusive request for the same window is reported as an error code and leaves
  // SDL alone.
  if (wantsExclusive && exclusive && window == newWindow) {
    return DDERR_HWNDALREADYSET;
  }
  uint32_t fullscreenFlag = wantsExclusive ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (SDL_SetWindowFullscreen(record->window, fullscreenFlag) != 0) {
    return DDERR_GENERIC;
  }
  // Stored only after SDL has switched, so a failed call keeps the earlier window and level.
  window = newWindow;
  exclusive = wantsExclusive;
  return DD_OK;
}

HRESULT SdlDirectDraw::SetDisplayMode(uint32_t width, uint32_t height,
                                      uint32_t bitsPerPixel) {
  // Only 16 and 32 bits are taken, the same depths CreateSurface accepts for surfaces in memory.
  if (!exclusive || width == 0 || height == 0 ||
      (bitsPerPixel != 16 && bitsPerPixel != 32)) {
    return DDERR_INVALIDMODE;
  }
  modeSet = true;
  modeWidth = width;
  modeHeight = height;
  modeBitsPerPixel = bitsPerPixel;
  return DD_OK;
}

// Gives 0 when the mode cannot be read, which CreateSurface then refuses as a depth for surfaces
// in memory.
uint32_t SdlDirectDraw::currentBitsPerPixel() {
  DDSURFACEDESC2 mode;
  mode.dwSize = DDSURFACEDESC2_SIZE;
  return GetDisplayMode(&mode) < 0 ? 0 : mode.ddpfPixelFormat.dwRGBBitCount;
}

HRESULT SdlDirectDraw::createPrimarySurface(IDirectDrawSurface7 **surface) {
  WindowRecord *record = SdlWindowTable::instance().find(window);
  if (record == nullptr) {
    return DDERR_GENERIC;
  }
  uint32_t width = modeWidth;
  uint32_t height = modeHeight;
  // With no mode recorded the picture is as large as the window's client area at this moment.
  if (!modeSet) {
    int clientWidth = 0;
    int clientHeight = 0;
    SDL_GetWindowSize(record->window, &clientWidth, &clientHeight);
    width = static_cast<uint32_t>(clientWidth);
    height = static_cast<uint32_t>(clientHeight);
  }
  auto *primary = new SdlPrimarySurface(record->window, width, height,
                                        currentBitsPerPixel());
  // The surface is reference counted, so a failed one is dropped by Release, and the caller's
  // pointer stays null.
  if (!primary->isValid()) {
    primary->Release();
    return DDERR_GENERIC;
  }
  // On X11 making the renderer may make the window anew where it was
  // created, losing where the program has put it since.
  if ((SDL_GetWindowFlags(record->window) & SDL_WINDOW_FULLSCREEN) == 0) {
    SDL_SetWindowPosition(record->window, record->left, record->top);
  }
  *surface = primary;
  return DD_OK;
}

HRESULT SdlDirectDraw::CreateSurface(DDSURFACEDESC2 *description,
                                     IDirectDrawSurface7 **surface) {
  if (description == nullptr || surface == nullptr) {
    return DDERR_GENERIC;
  }
  *surface = nullptr;
  // The size in the description is not looked at for a primary surface.
  if ((description->dwFlags & DDSD_CAPS) != 0 &&
      (description->dwCaps & DDSCAPS_PRIMARYSURFACE) != 0) {
    return createPrimarySurface(surface);
  }
  // Other surfaces need both dimensions, and take the current depth whatever pixel format the
  // description asks for.
  uint32_t bits = currentBitsPerPixel();
  constexpr uint32_t SIZE_FLAGS = DDSD_WIDTH | DDSD_HEIGHT;
  if ((description->dwFlags & SIZE_FLAGS) != SIZE_FLAGS ||
      description->dwWidth == 0 || description->dwHeight == 0 ||
      (bits != 16 && bits != 32)) {
    return DDERR_GENERIC;
  }
  *surface = new MemoryDirectDrawSurface(description->dwWidth,
                                         description->dwHeight, bits);
  return DD_OK;
}
