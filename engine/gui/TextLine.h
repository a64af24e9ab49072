#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/gui/Label.h"

#include <cstdint>
#include <vector>

class Abstract;

// One line of a laid-out rich text: its runs, left to right.
class TextLine : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static RefCounted *create(Abstract *description);

  std::vector<RefPtr<Label>> runs;
  // Where each run stands within the line's height, in the runs' order.
  std::vector<int32_t> alignments;
};
