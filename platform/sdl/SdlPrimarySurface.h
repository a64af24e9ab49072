#pragma once

#include "platform/DirectDraw.h"

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

// The picture shown in a window's client area: what is blitted onto it is
// uploaded into a streaming texture and drawn scaled to the window, keeping
// its proportions (letterboxed in full screen). Created with one reference.
class SdlPrimarySurface : public IDirectDrawSurface7 {
public:
  SdlPrimarySurface(SDL_Window *window, uint32_t width, uint32_t height,
                    uint32_t bitsPerPixel);

  bool isValid() const { return renderer != nullptr; }

  uint32_t AddRef() override;
  uint32_t Release() override;
  HRESULT GetSurfaceDesc(DDSURFACEDESC2 *description) override;
  // The shown picture cannot be written directly.
  HRESULT Lock(DDSURFACEDESC2 *description) override;
  HRESULT Unlock() override;
  // The whole source is shown; the destination is always the client area.
  HRESULT Blt(const RECT *destination, IDirectDrawSurface7 *source,
              const RECT *sourceRect, uint32_t flags) override;
  HRESULT Restore() override;

private:
  ~SdlPrimarySurface() override;
  bool prepareTexture(uint32_t format, int32_t textureWidth,
                      int32_t textureHeight);

  uint32_t references = 1;
  uint32_t width;
  uint32_t height;
  uint32_t bitsPerPixel;
  SDL_Renderer *renderer = nullptr;
  SDL_Texture *texture = nullptr;
};
