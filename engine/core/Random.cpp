/*
 * Advances a 48-bit state once per draw and hands out its upper bits; every kind of value is built
 * on next(). All callers of one object share that state, so the number and order of their calls
 * decide what each of them gets.
 */
#include "engine/core/Random.h"

#include <utility>

namespace {
Random *globalRandom = nullptr;
}

Random::Random(uint32_t seedLow, uint32_t seedHigh) {
  setSeed(seedLow, seedHigh);
}

void Random::create(uint32_t seedLow) {
  globalRandom = new Random(seedLow, 0);
  globalRandom->addRef();
}

Random *Random::instance() { return globalRandom; }

void Random::releaseInstance() {
  if (globalRandom != nullptr) {
    std::exchange(globalRandom, nullptr)->release();
  }
}

void Random::setSeed(uint32_t seedLow, uint32_t seedHigh) {
  uint64_t given = (static_cast<uint64_t>(seedHigh) << 32) | seedLow;
  // Only the low 48 bits of the given seed count; the upper half of seedHigh has no effect.
  seed = (given ^ MULTIPLIER) & MASK;
}

int32_t Random::next(int bits) {
  seed = (seed * MULTIPLIER + ADDEND) & MASK;
  // Up to 31 bits the result is never negative; with 32 the top bit becomes the sign.
  return static_cast<int32_t>(static_cast<uint32_t>(seed >> (48 - bits)));
}

void Random::nextBytes(uint8_t *bytes, size_t length) {
  uint32_t draw = 0;
  for (size_t i = 0; i < length; ++i) {
    // A draw of 0x04030201 fills four bytes with 1, 2, 3, 4.
    draw = i % 4 == 0 ? static_cast<uint32_t>(next(32)) : draw >> 8;
    bytes[i] = static_cast<uint8_t>(draw);
  }
}

int32_t Random::nextInt(int32_t bound) {
  auto n = static_cast<uint32_t>(bound);
  // True for powers of two, which need no rejection: with bound 8, a draw of 2^30 gives 2^33 >> 31
  // = 4.
  if ((n & (0u - n)) == n) {
    int64_t product = static_cast<int64_t>(next(31)) * bound;
    return static_cast<int32_t>(product >> 31);
  }
  // Rejects the last, incomplete multiple of the bound below 2^31. The sum
  // wraps in unsigned arithmetic; its top bit is the sign of the 32-bit sum.
  int32_t draw = 0;
  int32_t value = 0;
  // With bound 3, 2^31 leaves a remainder of 2, so the draws 2147483646 and 2147483647 are
  // repeated.
  do {
    draw = next(31);
    value = draw % bound;
  } while (((static_cast<uint32_t>(draw) - static_cast<uint32_t>(value) +
             (n - 1)) &
            0x80000000u) != 0);
  return value;
}

int32_t Random::nextInt() { return next(32); }

int64_t Random::nextLong() {
  auto high = static_cast<uint64_t>(static_cast<int64_t>(next(32)));
  auto low = static_cast<uint64_t>(static_cast<int64_t>(next(32)));
  // The low half is added with its sign, so a negative one takes 1 from the high half.
  return static_cast<int64_t>((high << 32) + low);
}

bool Random::nextBoolean() { return next(1) != 0; }

float Random::nextFloat() {
  return static_cast<float>(next(24)) * (1.0f / (1 << 24));
}

double Random::nextDouble() {
  // Separate statements fix the order of the two draws, which together fill the 53 bits of a
  // double's precision.
  int64_t high = next(26);
  int64_t low = next(27);
  return static_cast<double>((high << 27) + low) * (1.0 / (1LL << 53));
}
