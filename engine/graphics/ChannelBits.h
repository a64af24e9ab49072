#pragma once

#include <cstdint>
#include <optional>

// Channel numbers: 0 alpha, 1 red, 2 green, 3 blue.
constexpr int32_t ALPHA_CHANNEL = 0;
constexpr int32_t RED_CHANNEL = 1;
constexpr int32_t GREEN_CHANNEL = 2;
constexpr int32_t BLUE_CHANNEL = 3;

// Bit position of a channel's byte in a 32-bit pixel, or nothing for a number
// outside 0 to 3.
inline std::optional<int32_t> exactChannelShift(int32_t channel) {
  if (channel < ALPHA_CHANNEL || channel > BLUE_CHANNEL) {
    return std::nullopt;
  }
  return 24 - 8 * channel;
}

// The canvas's own channel writes take any number outside 0 to 2 as blue.
inline int32_t lenientChannelShift(int32_t channel) {
  return channel >= ALPHA_CHANNEL && channel < BLUE_CHANNEL ? 24 - 8 * channel
                                                            : 0;
}

// The pixel with one channel byte replaced by the value's low byte.
inline uint32_t withChannelByte(uint32_t pixel, int32_t shift, int32_t value) {
  return (pixel & ~(0xFFu << shift)) |
         ((static_cast<uint32_t>(value) & 0xFFu) << shift);
}
