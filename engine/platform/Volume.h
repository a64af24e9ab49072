#pragma once

#include <algorithm>
#include <cstdint>

constexpr int32_t MAX_VOLUME = 255;

// Volumes, pans and gains-as-volumes are kept in bytes; a value outside the
// byte's range is clamped rather than wrapped, so 256 plays loud, not mute.
inline uint8_t clampVolume(int32_t volume) {
  return static_cast<uint8_t>(std::clamp(volume, 0, MAX_VOLUME));
}
