#pragma once

#include <cstdint>

// Where a data file's bytes come from, stored per resource and per document.
namespace ReadMode {
// The archive's default mode while an archive exists, else FILE.
constexpr int32_t DEFAULT = 0;
constexpr int32_t FILE = 1;
constexpr int32_t MEMBER = 2;
// The scrambled modes read the name with SCRAMBLED_SUFFIX appended.
constexpr int32_t SCRAMBLED_FILE = 3;
constexpr int32_t SCRAMBLED_MEMBER = 4;

constexpr const char *SCRAMBLED_SUFFIX = ".!";

constexpr bool isScrambled(int32_t mode) {
  return mode == SCRAMBLED_FILE || mode == SCRAMBLED_MEMBER;
}
constexpr bool isMember(int32_t mode) {
  return mode == MEMBER || mode == SCRAMBLED_MEMBER;
}
} // namespace ReadMode
