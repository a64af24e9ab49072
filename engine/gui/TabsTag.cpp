/*
 * Turns the tab tags of marked-up text into changes on the label. The stops are stored in the
 * label in the order written, and a later tag moves the label's pen to one of them; with an empty
 * list the pen stays put.
 */
#include "engine/gui/TabsTag.h"

#include "engine/gui/StyleLabel.h"

#include <cstdio>

const TypeRecord TabsTag::typeRecord{&MarkupTag::typeRecord};

namespace {

// Decimal, hexadecimal after "0x" or octal after a leading "0".
std::optional<int32_t> readNumber(const std::string &text) {
  int number = 0;
  if (std::sscanf(text.c_str(), "%i", &number) != 1) {
    return std::nullopt;
  }
  return number;
}

} // namespace

void TabsTag::apply(uint32_t nameIndex, const std::u16string &value,
                    StyleLabel &label) {
  if (nameIndex == OPENING) {
    setStops(value, label);
  } else {
    moveToStop(value, label);
  }
}

// A field that is not a number gives no stop.
void TabsTag::setStops(const std::u16string &value, StyleLabel &label) {
  label.tabStops.clear();
  std::string rest = narrow(value);
  while (true) {
    size_t comma = rest.find(',');
    // Empty fields take no number: "100,,200" makes 200 the second stop.
    if (std::optional<int32_t> stop = readNumber(rest.substr(0, comma))) {
      label.tabStops.push_back(*stop);
    }
    if (comma == std::string::npos) {
      return;
    }
    rest.erase(0, comma + 1);
  }
}

void TabsTag::moveToStop(const std::u16string &value, StyleLabel &label) {
  if (value.empty()) {
    // The stops are tried in written order, unsorted: with "200,100" and the pen at 50 the pen
    // goes to 200.
    for (int32_t stop : label.tabStops) {
      if (stop >= label.penX) {
        label.penX = stop;
        return;
      }
    }
    return;
  }
  std::optional<int32_t> number = readNumber(narrow(value));
  if (number && *number >= 1 &&
      *number <= static_cast<int32_t>(label.tabStops.size())) {
    label.penX = label.tabStops[*number - 1];
  }
}
