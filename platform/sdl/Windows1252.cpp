/*
 * Reads UTF-8 one sequence at a time, turns each into a code point and looks up its Windows-1252
 * byte. Malformed input costs one byte, after which decoding tries again, so a good character
 * right behind a broken one is kept.
 */
#include "platform/sdl/Windows1252.h"

#include <array>

namespace {

// The code points of bytes 0x80 to 0x9F; 0 marks the five unused bytes.
constexpr std::array<char32_t, 32> HIGH_CONTROL_RANGE = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a code point, or -1 when the code page has none.
int32_t byteFor(char32_t codePoint) {
  // These ranges match Unicode: U+00E9 is byte 0xE9. Code points 0x80 to 0x9F do not, and go on to
  // the table.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<int32_t>(codePoint);
  }
  for (size_t index = 0; index < HIGH_CONTROL_RANGE.size(); ++index) {
    if (HIGH_CONTROL_RANGE[index] != 0 &&
        HIGH_CONTROL_RANGE[index] == codePoint) {
      // The index is the distance from 0x80: U+2122 sits at 25 and gives 0x99.
      return static_cast<int32_t>(0x80 + index);
    }
  }
  return -1;
}

} // namespace

std::vector<uint8_t> utf8ToWindows1252(std::string_view text) {
  std::vector<uint8_t> bytes;
  size_t position = 0;
  while (position < text.size()) {
    auto lead = static_cast<uint8_t>(text[position]);
    // The lead byte's high bits tell the length; 0 marks a byte that cannot start a sequence.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || position + length > text.size()) {
      ++position;
      continue;
    }
    // The mask drops the length bits. For E2 82 AC it leaves 2, and the two following bytes make
    // that 0x82 and then 0x20AC, the euro sign.
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    bool wellFormed = true;
    for (size_t index = 1; index < length; ++index) {
      auto next = static_cast<uint8_t>(text[position + index]);
      if ((next & 0xC0) != 0x80) {
        wellFormed = false;
        break;
      }
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (!wellFormed) {
      ++position;
      continue;
    }
    // A character without a byte is passed over whole.
    position += length;
    if (int32_t byte = byteFor(codePoint); byte >= 0) {
      bytes.push_back(static_cast<uint8_t>(byte));
    }
  }
  return bytes;
}
