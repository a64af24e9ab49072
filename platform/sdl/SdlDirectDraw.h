#pragma once

#include "platform/DirectDraw.h"

#include <cstdint>

// The device over SDL. Full screen is the desktop's own mode with the
// window covering it; the display mode set for it only fixes the picture's
// size and depth. Created with one reference.
class SdlDirectDraw : public IDirectDraw7 {
public:
  uint32_t AddRef() override;
  uint32_t Release() override;
  HRESULT GetDisplayMode(DDSURFACEDESC2 *description) override;
  HRESULT SetCooperativeLevel(HWND window, uint32_t flags) override;
  HRESULT SetDisplayMode(uint32_t width, uint32_t height,
                         uint32_t bitsPerPixel) override;
  HRESULT CreateSurface(DDSURFACEDESC2 *description,
                        IDirectDrawSurface7 **surface) override;

private:
  ~SdlDirectDraw() override = default;
  HRESULT createPrimarySurface(IDirectDrawSurface7 **surface);
  uint32_t currentBitsPerPixel();

  uint32_t references = 1;
  HWND window = nullptr;
  bool exclusive = false;
  bool modeSet = false;
  uint32_t modeWidth = 0;
  uint32_t modeHeight = 0;
  uint32_t modeBitsPerPixel = 0;
};
