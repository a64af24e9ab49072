/*
 * Implements a DirectDraw surface over a plain byte vector. A caller locks it to get the pixel
 * pointer and row pitch, writes, and unlocks; the locked flag allows one lock at a time. The
 * reference count owns the object, which deletes itself on the last release, so it must be created
 * with new.
 */
#include "platform/MemoryDirectDrawSurface.h"

#include <cstddef>

// A 640 by 480 surface at 16 bits has rows of 1280 bytes and 614400 bytes in all. rowBytes must
// stay declared before memory, whose size is computed from it.
MemoryDirectDrawSurface::MemoryDirectDrawSurface(uint32_t width,
                                                 uint32_t height,
                                                 uint32_t bitsPerPixel)
    : width(width), height(height), bitsPerPixel(bitsPerPixel),
      rowBytes(static_cast<int32_t>(width * (bitsPerPixel / 8))),
      memory(static_cast<size_t>(rowBytes) * height, 0) {}

uint32_t MemoryDirectDrawSurface::AddRef() { return ++references; }

uint32_t MemoryDirectDrawSurface::Release() {
  // The count is copied because the member is gone once the object is deleted.
  uint32_t left = --references;
  if (left == 0) {
    delete this;
  }
  return left;
}

void MemoryDirectDrawSurface::describe(DDSURFACEDESC2 *description) const {
  description->dwFlags = DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
  description->dwWidth = width;
  description->dwHeight = height;
  description->lPitch = rowBytes;
  description->ddpfPixelFormat = pixelFormatOf(bitsPerPixel, true);
}

HRESULT MemoryDirectDrawSurface::GetSurfaceDesc(DDSURFACEDESC2 *description) {
  if (description == nullptr || description->dwSize != DDSURFACEDESC2_SIZE) {
    return DDERR_GENERIC;
  }
  describe(description);
  return DD_OK;
}

HRESULT MemoryDirectDrawSurface::Lock(DDSURFACEDESC2 *description) {
  if (description == nullptr || locked) {
    return DDERR_GENERIC;
  }
  locked = true;
  describe(description);
  description->lpSurface = memory.data();
  return DD_OK;
}

HRESULT MemoryDirectDrawSurface::Unlock() {
  if (!locked) {
    return DDERR_GENERIC;
  }
  locked = false;
  return DD_OK;
}
