#pragma once

#include "engine/gui/MarkupTag.h"

// "image=name,section,place,flow" puts a loaded image into the text. Place
// is "left", "center", "right" or at the pen; flow "none" gives the image
// the full width with the text continuing below, "single" makes its line as
// high as the image, anything else lets the text flow around it.
class ImageTag : public MarkupTag {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  ImageTag() : MarkupTag({u"image"}) {}

  void apply(uint32_t nameIndex, const std::u16string &value,
             StyleLabel &label) override;
};
