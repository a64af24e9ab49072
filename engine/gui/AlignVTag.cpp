#include "engine/gui/AlignVTag.h"

#include "engine/gui/StyleLabel.h"

const TypeRecord AlignVTag::typeRecord{&MarkupTag::typeRecord};

void AlignVTag::apply(uint32_t nameIndex, const std::u16string &value,
                      StyleLabel &label) {
  if (nameIndex == OPENING) {
    save(label.alignVStack, label.getAlignV());
    if (std::optional<int32_t> style =
            lookUp(value, {{"top", StyleLabel::ALIGNV_TOP},
                           {"center", StyleLabel::ALIGNV_CENTER},
                           {"bottom", StyleLabel::ALIGNV_BOTTOM},
                           {"baseline", StyleLabel::ALIGNV_BASELINE}})) {
      label.setAlignV(*style);
    }
  } else if (std::optional<int32_t> saved = restore(label.alignVStack)) {
    label.setAlignV(*saved);
  }
}
