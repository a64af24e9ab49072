/*
 * Gives applyWordStyle the label's wrap style stack, getter and setter with the three words it
 * accepts; the name index passed along tells the opening tag from the closing one.
 */
#include "engine/gui/WrapStyleTag.h"

#include "engine/gui/StyleLabel.h"

const TypeRecord WrapStyleTag::typeRecord{&MarkupTag::typeRecord};

void WrapStyleTag::apply(uint32_t nameIndex, const std::u16string &value,
                         StyleLabel &label) {
  applyWordStyle(nameIndex, value, label,
                 {&StyleLabel::wrapStyleStack, &StyleLabel::getWrapStyle,
                  &StyleLabel::setWrapStyle},
                 {{"none", StyleLabel::WRAP_NONE},
                  {"truncate", StyleLabel::WRAP_TRUNCATE},
                  {"wordwrap", StyleLabel::WRAP_WORDWRAP}});
}
