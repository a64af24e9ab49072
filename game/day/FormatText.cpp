#include "game/day/FormatText.h"

#include "game/day/NumberUtilities.h"

namespace {

// The directive at `at` (just after its '%'): its length, and whether it
// takes an integer or a text. Zero length for anything else.
struct Directive {
  size_t length = 0;
  bool takesInteger = false;
};

Directive readDirective(const std::u16string &format, size_t at) {
  if (at < format.size()) {
    char16_t c = format[at];
    if (c == u'd' || c == u'i') {
      return {1, true};
    }
    if (c == u's') {
      return {1, false};
    }
    if (c == u'l' && at + 1 < format.size() && format[at + 1] == u's') {
      return {2, false};
    }
  }
  return {};
}

} // namespace

std::u16string formatText(const std::u16string &format,
                          const std::vector<FormatArgument> &arguments) {
  std::u16string result;
  size_t nextArgument = 0;
  size_t at = 0;
  while (at < format.size() && result.size() < FORMATTED_TEXT_LIMIT) {
    char16_t c = format[at++];
    if (c != u'%') {
      result.push_back(c);
      continue;
    }
    if (at < format.size() && format[at] == u'%') {
      result.push_back(u'%');
      ++at;
      continue;
    }
    Directive directive = readDirective(format, at);
    if (directive.length == 0 || nextArgument >= arguments.size()) {
      result.push_back(u'%');
      continue;
    }
    // A directive of the wrong kind still uses its argument up, so the
    // directives after it meet the arguments meant for them.
    const FormatArgument &argument = arguments[nextArgument++];
    if (std::holds_alternative<int32_t>(argument) != directive.takesInteger) {
      result.push_back(u'%');
      continue;
    }
    if (directive.takesInteger) {
      result += intToWideDecimal(std::get<int32_t>(argument));
    } else {
      result += std::get<std::u16string>(argument);
    }
    at += directive.length;
  }
  if (result.size() > FORMATTED_TEXT_LIMIT) {
    result.resize(FORMATTED_TEXT_LIMIT);
  }
  return result;
}
