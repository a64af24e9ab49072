#pragma once

#include "engine/core/RefPtr.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"

#include <cstdint>

class Abstract;
class Canvas;
class Node;

// A button drawn as its label, coloured by the state, with an optional
// two-line box instead of an image.
class TextButton : public Button {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Sums of red, green and blue above this get a black inner outline.
  static constexpr uint32_t LIGHT_COLOR_SUM = 0x180;
  static constexpr uint32_t DARK_OUTLINE = 0x000000;
  static constexpr uint32_t LIGHT_OUTLINE = 0xFFFFFF;

  // A description without a "label" node, or one that names no kind of
  // label, leaves the button without a label.
  explicit TextButton(Abstract *description);

  void draw(Canvas *canvas) override;
  void setFrame(int32_t index) override;
  void updateLabelColor();

  Label *getLabel() const { return label.get(); }

  uint32_t textColor = 0;
  uint32_t highlightColor = 0x4488;
  uint32_t pressedColor = 0x2244;
  uint32_t disabledColor = 0x888888;
  bool drawBox = true;

private:
  void makeLabel(Node &node);

  RefPtr<Label> label;
  // The sprite keeps its one frame whatever it is asked for, so the state
  // shown is remembered here for the label's colour.
  int32_t shownFrame = 0;
};
