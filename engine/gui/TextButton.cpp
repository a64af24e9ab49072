/*
 * Builds a text button from its description and keeps the label's colour in step with the button's
 * state. The constructor reads the colours, then makes the label and colours it; later, setFrame
 * recolours it when the frame shown changes. The label is a child node, so draw paints just the
 * box.
 */
#include "engine/gui/TextButton.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/FastRound.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/graphics/Canvas.h"
#include "engine/gui/DescribedPart.h"

namespace {

const ClassRegistration registration("TextButton", createDescribed<TextButton>,
                                     &TextButton::typeRecord);

// A rough brightness from 0 to 765: 0xFF8000 gives 255 + 128 + 0 = 383, just too dark for the
// black outline.
uint32_t channelSum(uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF);
}

} // namespace

const TypeRecord TextButton::typeRecord{&Button::typeRecord};

TextButton::TextButton(Abstract *description) : Button(description) {
  Node &node = asNode(description);
  auto has = [&](const char *key) { return node.contains(key); };
  auto color = [&](const char *key, uint32_t &field) {
    if (has(key)) {
      field = static_cast<uint32_t>(node.findValue(key).toInt());
    }
  };
  // The height comes before makeLabel, which sizes and places the label by it.
  setHeight(node.findValue("height").toInt());
  layOutFrames(1, false);
  color("textcolor", textColor);
  color("highlightcolor", highlightColor);
  color("pressedcolor", pressedColor);
  color("disabledcolor", disabledColor);
  makeLabel(node);
  if (has("drawbox")) {
    drawBox = node.findValue("drawbox").toBool();
  }
  updateLabelColor();
}

void TextButton::makeLabel(Node &node) {
  label = createDescribedPart<Label>(node, "label");
  if (!label) {
    return;
  }
  label->setSize(width, height);
  label->setAlignH(Label::ALIGN_CENTER);
  label->setAlignV(Label::ALIGN_CENTER);
  label->setAnchorKind(ANCHOR_CENTER);
  // The label's centre sits on the button's centre.
  label->setX(width / 2 - fastRound(anchorOffsetX));
  int32_t topPad = label->getFont() ? label->getFont()->getTopPad() : 0;
  label->setY(height / 2 - fastRound(anchorOffsetY) + topPad);
  appendChild(this, label.get());
}

void TextButton::setFrame(int32_t index) {
  // While disabled, each index counts as frame 3, so pointer changes leave the label alone.
  // Enabling the button makes the next index differ from 3, which recolours it.
  int32_t shown = enabled ? index : DISABLED_FRAME;
  if (shown == shownFrame) {
    return;
  }
  shownFrame = shown;
  Button::setFrame(index);
  updateLabelColor();
}

void TextButton::updateLabelColor() {
  if (!label) {
    return;
  }
  // Being disabled outranks the pointer state.
  if (!enabled) {
    label->setColor(disabledColor);
    return;
  }
  switch (state) {
  case STATE_NORMAL:
    label->setColor(textColor);
    break;
  case STATE_OVER:
    label->setColor(highlightColor);
    break;
  case STATE_PRESSED:
    label->setColor(pressedColor);
    break;
  default:
    break;
  }
}

void TextButton::draw(Canvas *canvas) {
  if (drawBox) {
    Color saved = canvas->getColor();
    canvas->setColor(Color(color));
    canvas->drawRect(getX(), getY(), width, height);
    uint32_t inner =
        channelSum(color) > LIGHT_COLOR_SUM ? DARK_OUTLINE : LIGHT_OUTLINE;
    canvas->setColor(Color(inner));
    canvas->drawRect(getX() + 1, getY() + 1, width - 2, height - 2);
    canvas->setColor(saved);
  }
  dirty = false;
}
