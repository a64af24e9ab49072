#include "engine/graphics/DirectDrawBinding.h"

DirectDrawBinding::~DirectDrawBinding() {
  if (ddSurface != nullptr) {
    ddSurface->Release();
  }
}

bool DirectDrawBinding::bind(IDirectDrawSurface7 *surface,
                             DDSURFACEDESC2 &description) {
  description = DDSURFACEDESC2{};
  description.dwSize = DDSURFACEDESC2_SIZE;
  description.dwFlags = DDSD_PIXELFORMAT;
  if (surface == nullptr || surface->GetSurfaceDesc(&description) < 0) {
    return false;
  }
  surface->AddRef();
  if (ddSurface != nullptr) {
    ddSurface->Release();
  }
  ddSurface = surface;
  lockDesc = DDSURFACEDESC2{};
  lockDesc.dwSize = DDSURFACEDESC2_SIZE;
  ddSurface->GetSurfaceDesc(&lockDesc);
  return true;
}

void *DirectDrawBinding::lock() {
  if (ddSurface == nullptr || ddSurface->Lock(&lockDesc) < 0) {
    return nullptr;
  }
  held = true;
  return lockDesc.lpSurface;
}

bool DirectDrawBinding::unlock() {
  // Only a lock this binding took is given back: after a failed lock the
  // surface may be locked by someone else.
  if (!held) {
    return false;
  }
  held = false;
  return ddSurface->Unlock() >= 0;
}
