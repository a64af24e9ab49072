/*
 * Handles the vertical alignment tag through applyWordStyle, as AlignHTag does, but with the
 * vertical stack and accessors, so the two settings nest independently; "center" here maps to the
 * vertical constant.
 */
#include "engine/gui/AlignVTag.h"

#include "engine/gui/StyleLabel.h"

const TypeRecord AlignVTag::typeRecord{&MarkupTag::typeRecord};

void AlignVTag::apply(uint32_t nameIndex, const std::u16string &value,
                      StyleLabel &label) {
  applyWordStyle(nameIndex, value, label,
                 {&StyleLabel::alignVStack, &StyleLabel::getAlignV,
                  &StyleLabel::setAlignV},
                 {{"top", StyleLabel::ALIGNV_TOP},
                  {"center", StyleLabel::ALIGNV_CENTER},
                  {"bottom", StyleLabel::ALIGNV_BOTTOM},
                  {"baseline", StyleLabel::ALIGNV_BASELINE}});
}
