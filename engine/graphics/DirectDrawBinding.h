#pragma once

#include "platform/DirectDraw.h"

// The presentation surface behind a DirectDraw-backed surface: one reference
// to it and the description its last lock filled in.
class DirectDrawBinding {
public:
  DirectDrawBinding() = default;
  DirectDrawBinding(const DirectDrawBinding &) = delete;
  DirectDrawBinding &operator=(const DirectDrawBinding &) = delete;
  ~DirectDrawBinding();

  // Holds the surface and reads its description; false, holding nothing,
  // when the description cannot be read.
  bool bind(IDirectDrawSurface7 *surface, DDSURFACEDESC2 &description);
  // The pixel address while locked, or null when the lock failed, so that
  // nobody writes through the address of an earlier lock.
  void *lock();
  // False, changing nothing, when this binding holds no lock.
  bool unlock();

  IDirectDrawSurface7 *surface() const { return ddSurface; }

private:
  IDirectDrawSurface7 *ddSurface = nullptr;
  DDSURFACEDESC2 lockDesc;
  bool held = false;
};
