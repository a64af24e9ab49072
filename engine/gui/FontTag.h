#pragma once

#include "engine/gui/MarkupTag.h"

// "font=resource,section" switches to a loaded font resource; "/font"
// brings back the font it replaced. A font that cannot be found leaves the
// current one in place.
class FontTag : public MarkupTag {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  FontTag() : MarkupTag({u"font", u"/font"}) {}

  void apply(uint32_t nameIndex, const std::u16string &value,
             StyleLabel &label) override;
};
