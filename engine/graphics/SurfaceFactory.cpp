/*
 * Allocates memory surfaces, wraps DirectDraw surfaces and copies 32-bit pixels into memory. Each
 * result is a bare new object, so the caller has to take the first reference.
 */
#include "engine/graphics/SurfaceFactory.h"

#include <cstring>

MemorySurface32 *makeMemorySurface32(int32_t width, int32_t height) {
  return new MemorySurface32(width, height);
}

MemorySurface16 *makeMemorySurface16(int32_t width, int32_t height) {
  return new MemorySurface16(width, height);
}

namespace {

template <typename Wrapper> Wrapper *wrapSurface(IDirectDrawSurface7 *surface) {
  auto *wrapper = new Wrapper();
  // A wrapper whose wrap call fails has not been handed out yet, so it is deleted directly.
  if (!wrapper->wrap(surface)) {
    delete wrapper;
    return nullptr;
  }
  return wrapper;
}

} // namespace

DirectDrawSurface32 *makeDirectDrawSurface32(IDirectDrawSurface7 *surface) {
  return wrapSurface<DirectDrawSurface32>(surface);
}

DirectDrawSurface16 *makeDirectDrawSurface16(IDirectDrawSurface7 *surface) {
  return wrapSurface<DirectDrawSurface16>(surface);
}

MemorySurface32 *cloneSurface32(Surface *source) {
  auto *copy = new MemorySurface32(source->getWidth(), source->getHeight());
  const void *pixels = source->getPixels();
  // If either pixel pointer is null or the source is 16-bit, the copy is returned without the
  // source's pixels.
  if (copy->getPixels() != nullptr && pixels != nullptr && isArgb32(source)) {
    std::memcpy(copy->getPixels(), pixels,
                static_cast<size_t>(copy->getWidth()) *
                    static_cast<size_t>(copy->getHeight()) * sizeof(uint32_t));
  }
  return copy;
}
