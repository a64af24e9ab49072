#include "engine/gui/AlignHTag.h"

#include "engine/gui/StyleLabel.h"

const TypeRecord AlignHTag::typeRecord{&MarkupTag::typeRecord};

void AlignHTag::apply(uint32_t nameIndex, const std::u16string &value,
                      StyleLabel &label) {
  if (nameIndex == OPENING) {
    save(label.alignHStack, label.getAlignH());
    if (std::optional<int32_t> style =
            lookUp(value, {{"left", StyleLabel::ALIGNH_LEFT},
                           {"center", StyleLabel::ALIGNH_CENTER},
                           {"right", StyleLabel::ALIGNH_RIGHT}})) {
      label.setAlignH(*style);
    }
  } else if (std::optional<int32_t> saved = restore(label.alignHStack)) {
    label.setAlignH(*saved);
  }
}
