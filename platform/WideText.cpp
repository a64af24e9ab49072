/*
 * Converts text between bytes and 16-bit characters one element at a time, so the length stays the
 * same.
 */
#include "platform/WideText.h"

std::u16string narrowToWide(std::string_view narrow) {
  std::u16string wide;
  wide.reserve(narrow.size());
  for (char byte : narrow) {
    // Byte 0xE9 is -23 as signed and becomes 0xFFE9.
    auto signExtended = static_cast<int16_t>(static_cast<signed char>(byte));
    wide.push_back(static_cast<char16_t>(signExtended));
  }
  return wide;
}

std::string wideToNarrow(std::u16string_view wide) {
  std::string narrow;
  narrow.reserve(wide.size());
  for (char16_t character : wide) {
    narrow.push_back(static_cast<char>(character & 0xFF));
  }
  return narrow;
}
