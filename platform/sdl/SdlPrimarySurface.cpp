/*
 * Shows pictures in a window through an SDL renderer: a blit locks the source, copies its pixels
 * into a texture, then draws and presents that. The renderer is made once, in the constructor, and
 * lasts until the final Release. The texture is made by the first blit and replaced when the
 * source's format or size changes. Without a renderer the object still exists, but isValid is
 * false and Blt and Restore fail.
 */
#include "platform/sdl/SdlPrimarySurface.h"

#include <SDL.h>

SdlPrimarySurface::SdlPrimarySurface(SDL_Window *window, uint32_t width,
                                     uint32_t height, uint32_t bitsPerPixel)
    : width(width), height(height), bitsPerPixel(bitsPerPixel) {
  // Smooth scaling: a full-screen picture is rarely an exact multiple.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Index -1 lets SDL pick a driver; the software one is asked for only when that fails.
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer != nullptr) {
    // The logical size makes SDL scale and letterbox the drawing, and it also sets the units of
    // mouse positions: with a 640x480 picture in a 1280x960 window, window point (100, 50) becomes
    // (50, 25).
    SDL_RenderSetLogicalSize(renderer, static_cast<int>(width),
                             static_cast<int>(height));
  }
}

// Reached only through Release. The texture goes first because destroying a renderer also frees
// its textures.
SdlPrimarySurface::~SdlPrimarySurface() {
  if (texture != nullptr) {
    SDL_DestroyTexture(texture);
  }
  if (renderer != nullptr) {
    SDL_DestroyRenderer(renderer);
  }
}

uint32_t SdlPrimarySurface::AddRef() { return ++references; }

uint32_t SdlPrimarySurface::Release() {
  // The count is copied because no member may be read after the delete.
  uint32_t left = --references;
  if (left == 0) {
    delete this;
  }
  return left;
}

HRESULT SdlPrimarySurface::GetSurfaceDesc(DDSURFACEDESC2 *description) {
  if (description == nullptr || description->dwSize != DDSURFACEDESC2_SIZE) {
    return DDERR_GENERIC;
  }
  description->dwFlags =
      DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
  description->dwCaps = DDSCAPS_PRIMARYSURFACE;
  description->dwWidth = width;
  description->dwHeight = height;
  // Rows are described without padding: 640 pixels at 16 bits give a pitch of 1280 bytes.
  description->lPitch = static_cast<int32_t>(width * (bitsPerPixel / 8));
  description->ddpfPixelFormat = pixelFormatOf(bitsPerPixel, false);
  return DD_OK;
}

HRESULT SdlPrimarySurface::Lock(DDSURFACEDESC2 *) { return DDERR_UNSUPPORTED; }

HRESULT SdlPrimarySurface::Unlock() { return DDERR_UNSUPPORTED; }

// Leaves a texture of exactly this format and size in place, reusing the old one where it matches.
// After a failed creation the member is null, so the next blit simply tries again.
bool SdlPrimarySurface::prepareTexture(uint32_t format, int32_t textureWidth,
                                       int32_t textureHeight) {
  if (texture != nullptr) {
    uint32_t shownFormat = 0;
    int shownWidth = 0;
    int shownHeight = 0;
    SDL_QueryTexture(texture, &shownFormat, nullptr, &shownWidth, &shownHeight);
    if (shownFormat == format && shownWidth == textureWidth &&
        shownHeight == textureHeight) {
      return true;
    }
    SDL_DestroyTexture(texture);
  }
  texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING,
                              textureWidth, textureHeight);
  return texture != nullptr;
}

HRESULT SdlPrimarySurface::Blt(const RECT *, IDirectDrawSurface7 *source,
                               const RECT *, uint32_t) {
  if (source == nullptr || renderer == nullptr) {
    return DDERR_GENERIC;
  }
  DDSURFACEDESC2 description;
  // DirectDraw expects the caller to fill in the size before the call, as GetSurfaceDesc above
  // also demands.
  description.dwSize = DDSURFACEDESC2_SIZE;
  if (source->Lock(&description) < 0) {
    return DDERR_GENERIC;
  }
  uint32_t bits = description.ddpfPixelFormat.dwRGBBitCount;
  uint32_t format = bits == 16   ? SDL_PIXELFORMAT_RGB565
                    : bits == 32 ? SDL_PIXELFORMAT_ARGB8888
                                 : SDL_PIXELFORMAT_UNKNOWN;
  // The steps stop at the first failure, so nothing is uploaded from an unsupported depth or
  // without a texture.
  bool uploaded =
      format != SDL_PIXELFORMAT_UNKNOWN &&
      prepareTexture(format, static_cast<int32_t>(description.dwWidth),
                     static_cast<int32_t>(description.dwHeight)) &&
      SDL_UpdateTexture(texture, nullptr, description.lpSurface,
                        description.lPitch) == 0;
  // Unlocked before the result is looked at, so that a failed upload does not leave the source
  // locked.
  source->Unlock();
  if (!uploaded) {
    return DDERR_GENERIC;
  }
  // The clear paints the letterbox bars black and removes what the last frame left there.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer);
  if (SDL_RenderCopy(renderer, texture, nullptr, nullptr) != 0) {
    return DDERR_SURFACELOST;
  }
  SDL_RenderPresent(renderer);
  return DD_OK;
}

HRESULT SdlPrimarySurface::Restore() {
  // The texture is made again from the next blit.
  if (texture != nullptr) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  return renderer != nullptr ? DD_OK : DDERR_GENERIC;
}
