/*
 * Turns description text into int, double or float without asking the locale. A '#' as the very
 * first character sends integer text to the hexadecimal reader and everything else goes to the
 * decimal one; both walk the view by index, clamp while they accumulate and stop at the first
 * character that is no digit. The floating-point readers share one template over std::from_chars.
 * Nothing here keeps state or reports an error: unreadable text comes back as 0.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {

constexpr char HEX_PREFIX = '#';
// 2^31, the magnitude of the lowest int. It is one more than the highest int, hence the 64-bit
// type.
constexpr int64_t INT_LIMIT_MAGNITUDE =
    static_cast<int64_t>(std::numeric_limits<int>::max()) + 1;
constexpr uint64_t HEX_LIMIT = std::numeric_limits<uint32_t>::max();

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' ||
         c == '\v';
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

size_t skipSpace(std::string_view text, size_t at) {
  while (at < text.size() && isSpace(text[at])) {
    ++at;
  }
  return at;
}

int parseHex(std::string_view text) {
  size_t at = skipSpace(text, 1);
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  // The "0x" is skipped only when a hexadecimal digit follows it: "#0x1F" gives 31, while "#0xg"
  // reads just the 0.
  if (at + 1 < text.size() && text[at] == '0' &&
      (text[at + 1] == 'x' || text[at + 1] == 'X') &&
      at + 2 < text.size() && hexDigit(text[at + 2]) >= 0) {
    at += 2;
  }
  uint64_t value = 0;
  for (; at < text.size() && hexDigit(text[at]) >= 0; ++at) {
    value = value * 16 + static_cast<uint64_t>(hexDigit(text[at]));
    // Clamping at each digit keeps the next value * 16 + 15 within 64 bits, however long the text
    // is.
    if (value > HEX_LIMIT) {
      value = HEX_LIMIT;
    }
  }
  auto bits = static_cast<uint32_t>(value);
  // Negation wraps modulo 2^32, so "#-1" and "#FFFFFFFF" both give -1.
  return static_cast<int>(negative ? 0u - bits : bits);
}

int parseDecimal(std::string_view text) {
  size_t at = skipSpace(text, 0);
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  int64_t magnitude = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    magnitude = magnitude * 10 + (text[at] - '0');
    // "-99999999999" stops at 2^31 and becomes -2147483648; the same digits without the sign are
    // cut to 2147483647 below.
    if (magnitude > INT_LIMIT_MAGNITUDE) {
      magnitude = INT_LIMIT_MAGNITUDE;
    }
  }
  int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int>::max()) {
    value = std::numeric_limits<int>::max();
  }
  return static_cast<int>(value);
}

template <typename Number> Number parseFloating(std::string_view text) {
  size_t at = skipSpace(text, 0);
  // std::from_chars accepts a minus but no plus, so the plus is stepped over here. Without the
  // inner test "+-5" would then read as -5.
  if (at < text.size() && text[at] == '+') {
    ++at;
    if (at < text.size() && text[at] == '-') {
      return Number(0);
    }
  }
  Number value = 0;
  const char *first = text.data() + at;
  auto result = std::from_chars(first, text.data() + text.size(), value);
  return result.ec == std::errc() ? value : Number(0);
}

} // namespace

int parseIntegerText(std::string_view text) {
  if (!text.empty() && text[0] == HEX_PREFIX) {
    return parseHex(text);
  }
  return parseDecimal(text);
}

double parseDoubleText(std::string_view text) {
  return parseFloating<double>(text);
}

float parseFloatText(std::string_view text) {
  return parseFloating<float>(text);
}
