/*
 * Derives one repeatable 64-bit number per seed and stream number, and reads numbers and seeds
 * from environment variables.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>

// Independent streams from one seed (splitmix64).
inline uint64_t mix(uint64_t seed, uint64_t stream) {
  uint64_t z = seed + stream * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

inline int32_t environmentNumber(const char *name, int32_t fallback) {
  const char *text = std::getenv(name);
  // Text without a leading number gives 0, not the fallback; that is for unset or empty.
  return text != nullptr && *text != '\0'
             ? static_cast<int32_t>(std::strtol(text, nullptr, 10))
             : fallback;
}

// The seed the variable names, or a fresh one.
inline uint64_t firstSeed(const char *variable) {
  const char *text = std::getenv(variable);
  if (text != nullptr && *text != '\0') {
    return std::strtoull(text, nullptr, 10);
  }
  std::random_device device;
  // One draw gives 32 bits, so two make up the seed.
  return (static_cast<uint64_t>(device()) << 32) | device();
}
