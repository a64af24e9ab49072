#pragma once

#include <cstdint>

// The presentation interface the display and its surfaces are written
// against: surfaces in system memory that are described, locked and
// unlocked, and counted by their users. Results of 0 or above are success.

using HRESULT = int32_t;

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005);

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

protected:
  virtual ~IDirectDrawSurface7() = default;
};
