#pragma once

#include "engine/gui/MarkupTag.h"

// "tabs=100,200" sets the tab stops, in pixels from the label's left edge;
// "tab" moves the pen to the next stop at or right of it, "tab=n" to the
// n-th stop, backwards too.
class TabsTag : public MarkupTag {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  TabsTag() : MarkupTag({u"tabs", u"tab"}) {}

  void apply(uint32_t nameIndex, const std::u16string &value,
             StyleLabel &label) override;

private:
  static void setStops(const std::u16string &value, StyleLabel &label);
  static void moveToStop(const std::u16string &value, StyleLabel &label);
};
