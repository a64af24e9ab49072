/*
 * Swaps the label's colour and keeps the replaced one on the label's own stack for the closing
 * tag; a closing tag that gets nothing back leaves the colour as it is.
 */
#include "engine/gui/ColorTag.h"

#include "engine/gui/StyleLabel.h"

#include <cstdio>

const TypeRecord ColorTag::typeRecord{&MarkupTag::typeRecord};

uint32_t ColorTag::readColor(const std::u16string &value) {
  std::string text = narrow(value);
  unsigned int color = 0;
  const char *format = !text.empty() && text[0] == '#' ? "#%x" : "%x";
  // Reading stops at the first character that is no hex digit: "12zz" gives 0x12, while "zz" gives
  // 0.
  if (std::sscanf(text.c_str(), format, &color) != 1) {
    return 0;
  }
  return color;
}

void ColorTag::apply(uint32_t nameIndex, const std::u16string &value,
                     StyleLabel &label) {
  if (nameIndex == OPENING) {
    save(label.colorStack, static_cast<int32_t>(label.getColor()));
    label.setColor(readColor(value));
  } else if (std::optional<int32_t> saved = restore(label.colorStack)) {
    label.setColor(static_cast<uint32_t>(*saved));
  }
}
