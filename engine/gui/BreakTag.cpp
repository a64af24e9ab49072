/*
 * Handles the break tag by having the label finish its current line.
 */
#include "engine/gui/BreakTag.h"

#include "engine/gui/StyleLabel.h"

const TypeRecord BreakTag::typeRecord{&MarkupTag::typeRecord};

void BreakTag::apply(uint32_t, const std::u16string &, StyleLabel &label) {
  label.finishLine();
}
