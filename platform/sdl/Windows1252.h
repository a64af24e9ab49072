#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The Windows-1252 bytes of a UTF-8 text; characters that code page lacks,
// and malformed sequences, are dropped.
std::vector<uint8_t> utf8ToWindows1252(std::string_view text);
