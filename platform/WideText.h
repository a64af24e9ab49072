#pragma once

#include <string>
#include <string_view>

// Narrow and wide text convert byte by byte, with no code page: a byte becomes
// the 16-bit character of its sign-extended value, and a character goes back
// as its low 8 bits, so narrow -> wide -> narrow gives every byte back.

std::u16string narrowToWide(std::string_view narrow);
std::string wideToNarrow(std::u16string_view wide);
