#pragma once

#include "platform/WindowTypes.h"

#include <cstdint>

// The presentation interface the display and its surfaces are written
// against: surfaces in system memory that are described, locked and
// unlocked, and counted by their users, and a primary surface that shows
// what is blitted onto it in a window's client area. Results of 0 or above
// are success.

using HRESULT = int32_t;

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005);
constexpr HRESULT DDERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001);
constexpr HRESULT DDERR_INVALIDMODE = static_cast<HRESULT>(0x88760078);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = static_cast<HRESULT>(0x887600E1);
constexpr HRESULT DDERR_NOFLIPHW = static_cast<HRESULT>(0x887600E6);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017C);
constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2);
constexpr HRESULT DDERR_NODIRECTDRAWHW = static_cast<HRESULT>(0x88760233);
constexpr HRESULT DDERR_HWNDALREADYSET = static_cast<HRESULT>(0x8876023B);

// Cooperative levels.
constexpr uint32_t DDSCL_FULLSCREEN = 0x1;
constexpr uint32_t DDSCL_NORMAL = 0x8;
constexpr uint32_t DDSCL_EXCLUSIVE = 0x10;

// Surface capabilities.
constexpr uint32_t DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr uint32_t DDSCAPS_OFFSCREENPLAIN = 0x40;
constexpr uint32_t DDSCAPS_SYSTEMMEMORY = 0x800;

constexpr uint32_t DDBLT_WAIT = 0x01000000;

constexpr uint32_t DDSD_CAPS = 0x1;
constexpr uint32_t DDSD_HEIGHT = 0x2;
constexpr uint32_t DDSD_WIDTH = 0x4;
constexpr uint32_t DDSD_PITCH = 0x8;
constexpr uint32_t DDSD_PIXELFORMAT = 0x1000;
constexpr uint32_t DDSURFACEDESC2_SIZE = 124;

struct DDPIXELFORMAT {
  uint32_t dwRGBBitCount = 0;
  uint32_t dwRBitMask = 0;
  uint32_t dwGBitMask = 0;
  uint32_t dwBBitMask = 0;
  uint32_t dwRGBAlphaBitMask = 0;
};

// The two layouts every surface here uses: 5-6-5 at 16 bits, 0xAARRGGBB at
// 32 bits (with the alpha mask only where the surface keeps alpha).
inline DDPIXELFORMAT pixelFormatOf(uint32_t bitsPerPixel, bool keepsAlpha) {
  DDPIXELFORMAT format;
  format.dwRGBBitCount = bitsPerPixel;
  if (bitsPerPixel == 16) {
    format.dwRBitMask = 0xF800;
    format.dwGBitMask = 0x07E0;
    format.dwBBitMask = 0x001F;
  } else {
    format.dwRBitMask = 0x00FF0000;
    format.dwGBitMask = 0x0000FF00;
    format.dwBBitMask = 0x000000FF;
    format.dwRGBAlphaBitMask = keepsAlpha ? 0xFF000000 : 0;
  }
  return format;
}

struct DDSURFACEDESC2 {
  uint32_t dwSize = 0;
  uint32_t dwFlags = 0;
  uint32_t dwHeight = 0;
  uint32_t dwWidth = 0;
  int32_t lPitch = 0;
  void *lpSurface = nullptr;
  DDPIXELFORMAT ddpfPixelFormat;
  uint32_t dwCaps = 0;
};

class IDirectDrawSurface7 {
public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // Width, height, pitch and pixel format.
  virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2 *description) = 0;
  // The whole surface; the pixel address is valid until Unlock.
  virtual HRESULT Lock(DDSURFACEDESC2 *description) = 0;
  virtual HRESULT Unlock() = 0;
  // Copies the source's rectangle onto this surface; null rectangles mean
  // the whole surface. Only a primary surface takes blits.
  virtual HRESULT Blt(const RECT *destination, IDirectDrawSurface7 *source,
                      const RECT *sourceRect, uint32_t flags) {
    (void)destination, (void)source, (void)sourceRect, (void)flags;
    return DDERR_UNSUPPORTED;
  }
  // Brings a lost surface back; surfaces in system memory are never lost.
  virtual HRESULT Restore() { return DD_OK; }

protected:
  virtual ~IDirectDrawSurface7() = default;
};

// The device: the desktop's mode, the window it presents into, and its
// surfaces. A full-screen mode is the desktop's own, scaled to fit: setting
// a display mode fixes the size and depth of the picture, never the screen's.
class IDirectDraw7 {
public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // Width, height and RGB bit count of the current mode.
  virtual HRESULT GetDisplayMode(DDSURFACEDESC2 *description) = 0;
  virtual HRESULT SetCooperativeLevel(HWND window, uint32_t flags) = 0;
  virtual HRESULT SetDisplayMode(uint32_t width, uint32_t height,
                                 uint32_t bitsPerPixel) = 0;
  // A primary surface (DDSD_CAPS with DDSCAPS_PRIMARYSURFACE) for the
  // window of the cooperative level, or an off-screen surface in system
  // memory of the description's width and height at the mode's depth.
  virtual HRESULT CreateSurface(DDSURFACEDESC2 *description,
                                IDirectDrawSurface7 **surface) = 0;

protected:
  virtual ~IDirectDraw7() = default;
};

// The device, with one reference held by the caller.
HRESULT DirectDrawCreate(IDirectDraw7 **directDraw);
