#include "engine/gui/WrapStyleTag.h"

#include "engine/gui/StyleLabel.h"

const TypeRecord WrapStyleTag::typeRecord{&MarkupTag::typeRecord};

void WrapStyleTag::apply(uint32_t nameIndex, const std::u16string &value,
                         StyleLabel &label) {
  if (nameIndex == OPENING) {
    save(label.wrapStyleStack, label.getWrapStyle());
    if (std::optional<int32_t> style =
            lookUp(value, {{"none", StyleLabel::WRAP_NONE},
                           {"truncate", StyleLabel::WRAP_TRUNCATE},
                           {"wordwrap", StyleLabel::WRAP_WORDWRAP}})) {
      label.setWrapStyle(*style);
    }
  } else if (std::optional<int32_t> saved = restore(label.wrapStyleStack)) {
    label.setWrapStyle(*saved);
  }
}
