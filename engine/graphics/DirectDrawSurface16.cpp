/*
 * Lets 16-bit drawing code work on a presentation surface: wrap takes over its size and pitch,
 * then each lock supplies the pixel address.
 */
#include "engine/graphics/DirectDrawSurface16.h"

const TypeRecord DirectDrawSurface16::typeRecord{&MemorySurface16::typeRecord};

bool DirectDrawSurface16::wrap(IDirectDrawSurface7 *surface) {
  DDSURFACEDESC2 description;
  if (!binding.bind(surface, description)) {
    return false;
  }
  setPixelFormat(PixelFormat::rgb565());
  setWidth(static_cast<int32_t>(description.dwWidth));
  setHeight(static_cast<int32_t>(description.dwHeight));
  setPitch(description.lPitch);
  return true;
}

bool DirectDrawSurface16::lock() {
  void *pixels = binding.lock();
  // A failed lock stores null, replacing the address of an earlier lock.
  setPixels(pixels);
  return pixels != nullptr;
}

bool DirectDrawSurface16::unlock() { return binding.unlock(); }
