#pragma once

#include "engine/gui/MarkupTag.h"

// "color=rrggbb" (with or without "#") colours the runs cut after it;
// "/color" brings back the colour it replaced.
class ColorTag : public MarkupTag {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  ColorTag() : MarkupTag({u"color", u"/color"}) {}

  void apply(uint32_t nameIndex, const std::u16string &value,
             StyleLabel &label) override;
  // Hexadecimal after an optional "#"; 0 when nothing can be read.
  static uint32_t readColor(const std::u16string &value);
};
