#pragma once

#include "platform/FSound.h"

#include <cstdint>
#include <string>

// One music stream of the sound system with its fade. The channel's volume
// is `volume` x `currentGain`.
struct MusicSlot {
  static constexpr int32_t CLOSED_CHANNEL = -1;

  FSOUND_STREAM *stream = nullptr;
  int32_t channel = 0;
  uint8_t volume = 255;
  float targetGain = 1.0f;
  float currentGain = 1.0f;
  // Gain change per millisecond.
  float gainStep = 0.0f;
  std::string fileName;
};
