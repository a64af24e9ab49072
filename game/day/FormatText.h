#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// Fills a text from the description files with the values its caller fixes,
// without letting the text decide what is read: "%d" and "%i" take the next
// argument when it is an integer, "%s" and "%ls" when it is a text, "%%"
// gives "%". Any other directive, one of the wrong kind for the next
// argument (which it still uses up), or one past the last argument stays in
// the result as it stands.
// The result holds at most FORMATTED_TEXT_LIMIT characters.
using FormatArgument = std::variant<int32_t, std::u16string>;

constexpr size_t FORMATTED_TEXT_LIMIT = 255;

std::u16string formatText(const std::u16string &format,
                          const std::vector<FormatArgument> &arguments);
