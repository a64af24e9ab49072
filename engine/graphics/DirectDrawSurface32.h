#pragma once

#include "engine/graphics/DirectDrawBinding.h"
#include "engine/graphics/MemorySurface32.h"

// A presentation surface seen as a 32-bit surface. Its size and pitch are
// taken once when it is wrapped; its pixels are valid between lock and
// unlock and are never freed here.
class DirectDrawSurface32 : public MemorySurface32 {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // False when the surface's description cannot be read.
  bool wrap(IDirectDrawSurface7 *surface);

  bool lock() override;
  bool unlock() override;

  IDirectDrawSurface7 *getDirectDrawSurface() const {
    return binding.surface();
  }

private:
  DirectDrawBinding binding;
};
