#pragma once

#include "engine/gui/MarkupTag.h"

// "wrapstyle=none", "truncate" or "wordwrap" sets how the following words
// meet the right edge; "/wrapstyle" brings back the style it replaced.
class WrapStyleTag : public MarkupTag {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  WrapStyleTag() : MarkupTag({u"wrapstyle", u"/wrapstyle"}) {}

  void apply(uint32_t nameIndex, const std::u16string &value,
             StyleLabel &label) override;
};
