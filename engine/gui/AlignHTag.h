#pragma once

#include "engine/gui/MarkupTag.h"

// "alignh=left", "center" or "right" aligns every line finished while it is
// current; "/alignh" brings back the alignment it replaced.
class AlignHTag : public MarkupTag {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  AlignHTag() : MarkupTag({u"alignh", u"/alignh"}) {}

  void apply(uint32_t nameIndex, const std::u16string &value,
             StyleLabel &label) override;
};
