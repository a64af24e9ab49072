#pragma once

#include <string_view>

// Numbers read from description texts, the same under every locale.

// "#" then hexadecimal (as "#%x" reads it), else a decimal integer after
// leading white space with an optional sign, read up to the first other
// character. 0 when nothing is read; values beyond int saturate.
int parseIntegerText(std::string_view text);
// As "%lf" and "%f" read: leading white space, then the longest number.
double parseDoubleText(std::string_view text);
float parseFloatText(std::string_view text);
