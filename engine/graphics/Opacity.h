#pragma once

#include <cstdint>

// Opacities and blend weights run from 0 (nothing) to 255 (opaque).
constexpr int32_t OPAQUE_ALPHA = 255;
