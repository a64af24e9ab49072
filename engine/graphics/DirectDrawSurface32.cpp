/*
 * Presents a DirectDraw surface as 32-bit pixels, with the size and pitch read in wrap and the
 * address renewed by each lock.
 */
#include "engine/graphics/DirectDrawSurface32.h"

const TypeRecord DirectDrawSurface32::typeRecord{&MemorySurface32::typeRecord};

bool DirectDrawSurface32::wrap(IDirectDrawSurface7 *surface) {
  DDSURFACEDESC2 description;
  if (!binding.bind(surface, description)) {
    return false;
  }
  setPixelFormat(PixelFormat::argb32());
  setWidth(static_cast<int32_t>(description.dwWidth));
  setHeight(static_cast<int32_t>(description.dwHeight));
  setPitch(description.lPitch);
  return true;
}

bool DirectDrawSurface32::lock() {
  void *pixels = binding.lock();
  // Null is stored too when the lock fails, so an old address is not kept.
  setPixels(pixels);
  return pixels != nullptr;
}

bool DirectDrawSurface32::unlock() { return binding.unlock(); }
