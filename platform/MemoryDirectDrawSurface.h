#pragma once

#include "platform/DirectDraw.h"

#include <cstdint>
#include <vector>

// A presentation surface in system memory, 16-bit 5-6-5 or 32-bit ARGB,
// cleared at creation. Created with one reference held by its creator.
class MemoryDirectDrawSurface : public IDirectDrawSurface7 {
public:
  MemoryDirectDrawSurface(uint32_t width, uint32_t height, uint32_t bitsPerPixel);

  uint32_t AddRef() override;
  uint32_t Release() override;
  HRESULT GetSurfaceDesc(DDSURFACEDESC2 *description) override;
  HRESULT Lock(DDSURFACEDESC2 *description) override;
  HRESULT Unlock() override;

  bool isLocked() const { return locked; }
  const uint8_t *pixels() const { return memory.data(); }
  int32_t pitch() const { return rowBytes; }

private:
  void describe(DDSURFACEDESC2 *description) const;

  uint32_t references = 1;
  uint32_t width;
  uint32_t height;
  uint32_t bitsPerPixel;
  int32_t rowBytes;
  std::vector<uint8_t> memory;
  bool locked = false;
};
