#pragma once

#include "engine/gui/MarkupTag.h"

// "br": ends the line where it stands; the word before it is already cut.
class BreakTag : public MarkupTag {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  BreakTag() : MarkupTag({u"br"}) {}

  void apply(uint32_t nameIndex, const std::u16string &value,
             StyleLabel &label) override;
};
