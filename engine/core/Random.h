#pragma once

#include "engine/core/RefCounted.h"

#include <cstddef>
#include <cstdint>

// The 48-bit linear congruential generator of the drand48 family: the same
// seed yields the same sequence on every machine.
class Random : public RefCounted {
public:
  static constexpr uint64_t MULTIPLIER = 0x5DEECE66DULL;
  static constexpr uint64_t ADDEND = 0xBULL;
  static constexpr uint64_t MASK = (1ULL << 48) - 1;

  Random(uint32_t seedLow, uint32_t seedHigh);

  static void create(uint32_t seedLow);
  static Random *instance();
  static void releaseInstance();

  // The top `bits` (1 to 32) bits of the next state.
  int32_t next(int bits);
  void setSeed(uint32_t seedLow, uint32_t seedHigh);
  // Four bytes per draw, lowest first; the rest of the last draw is dropped.
  void nextBytes(uint8_t *bytes, size_t length);
  // Evenly in [0, bound); a bound of 0 gives 0.
  int32_t nextInt(int32_t bound);
  int32_t nextInt();
  int64_t nextLong();
  bool nextBoolean();
  float nextFloat();
  double nextDouble();

  uint64_t seed = 0;
};
