#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/gui/MarkupTag.h"

#include <string>
#include <vector>

class StyleLabel;

// Finds the handler of a markup tag by name and lets it act on the label.
// One parser exists at a time, made by the first tag of a layout and
// discarded at the layout's end.
class MarkupParser : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static MarkupParser &instance();
  static void discard();

  // False, changing nothing, when no handler has the name; names are
  // compared exactly.
  bool applyTag(const std::u16string &name, const std::u16string &value,
                StyleLabel &label);

  std::vector<RefPtr<MarkupTag>> tags;

private:
  MarkupParser() { registerTags(); }
  void registerTags();
};
