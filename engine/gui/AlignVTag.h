#pragma once

#include "engine/gui/MarkupTag.h"

// "alignv=top", "center", "bottom" or "baseline" sets where the runs cut
// after it sit in their line; "/alignv" brings back the alignment it replaced.
class AlignVTag : public MarkupTag {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  AlignVTag() : MarkupTag({u"alignv", u"/alignv"}) {}

  void apply(uint32_t nameIndex, const std::u16string &value,
             StyleLabel &label) override;
};
