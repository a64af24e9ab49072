#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>

// An RGB colour 0x00RRGGBB as widgets pass it to the canvases.
class Color : public RefCounted {
public:
  explicit Color(uint32_t value) : value(value) {}

  uint32_t value;
};
