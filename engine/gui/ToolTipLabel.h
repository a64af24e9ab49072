#pragma once

#include "engine/gui/Label.h"

#include <cstdint>

class Abstract;
class Canvas;

// The label a tool tip shows its text in, framed by a border and a
// background around the text.
class ToolTipLabel : public Label {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr uint32_t DEFAULT_BACKGROUND = 0xFFFFE1;
  static constexpr int32_t DEFAULT_PADDING = 3;

  // The label's keys, then "backgroundcolor", "bordercolor" and "padding".
  explicit ToolTipLabel(Abstract *description);

  void draw(Canvas *canvas) override;
  // The label shows whatever tip it is given.
  void setTooltip(const std::u16string &text) override;

  uint32_t backgroundColor = DEFAULT_BACKGROUND;
  uint32_t borderColor = 0;
  int32_t padding = DEFAULT_PADDING;
};
