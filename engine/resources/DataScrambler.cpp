#include "engine/resources/DataScrambler.h"

#include "engine/core/Random.h"

#include <array>
#include <utility>

namespace {

constexpr size_t TABLE_SIZE = 256;
constexpr uint8_t KEPT_TOP_BIT_MASK = 0x7F;

// The key schedule of RC4 over 256 key bytes from the generator. A
// function-local static is built exactly once, whichever thread comes first.
const std::array<uint8_t, TABLE_SIZE> &scrambleTable() {
  static const std::array<uint8_t, TABLE_SIZE> table = [] {
    Random generator(DataScrambler::SEED, 0);
    std::array<uint8_t, TABLE_SIZE> key{};
    generator.nextBytes(key.data(), key.size());
    std::array<uint8_t, TABLE_SIZE> built{};
    for (size_t i = 0; i < TABLE_SIZE; ++i) {
      built[i] = static_cast<uint8_t>(i);
    }
    size_t j = 0;
    for (size_t i = 0; i < TABLE_SIZE; ++i) {
      j = (j + built[i] + key[i]) % TABLE_SIZE;
      std::swap(built[i], built[j]);
    }
    return built;
  }();
  return table;
}

} // namespace

void DataScrambler::apply(uint8_t *bytes, size_t count) {
  const auto &table = scrambleTable();
  for (size_t i = 0; i < count; ++i) {
    bytes[i] ^= table[i % TABLE_SIZE] & KEPT_TOP_BIT_MASK;
  }
}
