/*
 * Handles the horizontal alignment tag by giving applyWordStyle the label's stack, getter and
 * setter for that setting, along with the accepted words and their values.
 */
#include "engine/gui/AlignHTag.h"

#include "engine/gui/StyleLabel.h"

const TypeRecord AlignHTag::typeRecord{&MarkupTag::typeRecord};

void AlignHTag::apply(uint32_t nameIndex, const std::u16string &value,
                      StyleLabel &label) {
  applyWordStyle(nameIndex, value, label,
                 {&StyleLabel::alignHStack, &StyleLabel::getAlignH,
                  &StyleLabel::setAlignH},
                 {{"left", StyleLabel::ALIGNH_LEFT},
                  {"center", StyleLabel::ALIGNH_CENTER},
                  {"right", StyleLabel::ALIGNH_RIGHT}});
}
