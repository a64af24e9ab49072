#pragma once

#include <cstddef>
#include <cstdint>

// The scrambling of ".!" files: each byte's low 7 bits are XORed with a
// table built once from a fixed seed, so applying it twice gives the data
// back and the top bit of every byte is kept.
class DataScrambler {
public:
  // The seed is a build setting; every writer and reader of scrambled files
  // must use the same one, or the files read back as noise.
  static constexpr uint32_t SEED = CULINARO_SCRAMBLER_SEED;

  static void apply(uint8_t *bytes, size_t count);
};
