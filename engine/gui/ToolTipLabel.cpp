/*
 * Draws a tip's text over a filled box with a border, which reaches past the label by the padding
 * on each side. The box is placed from the canvas's origin, so the caller moves the canvas to the
 * tip's place first.
 */
#include "engine/gui/ToolTipLabel.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Color.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/graphics/Canvas.h"

const TypeRecord ToolTipLabel::typeRecord{&Label::typeRecord};

namespace {
const ClassRegistration registration("ToolTipLabel",
                                     createDescribed<ToolTipLabel>,
                                     &ToolTipLabel::typeRecord);
} // namespace

ToolTipLabel::ToolTipLabel(Abstract *description) : Label(description) {
  const Node &node = asNode(description);
  if (node.contains("backgroundcolor")) {
    backgroundColor =
        static_cast<uint32_t>(node.findValue("backgroundcolor").toInt());
  }
  if (node.contains("bordercolor")) {
    borderColor = static_cast<uint32_t>(node.findValue("bordercolor").toInt());
  }
  if (node.contains("padding")) {
    padding = node.findValue("padding").toInt();
  }
}

void ToolTipLabel::setTooltip(const std::u16string &text) { setText(text); }

void ToolTipLabel::draw(Canvas *canvas) {
  int32_t savedAlpha = canvas->getAlpha();
  Color savedColor = canvas->getColor();
  canvas->setAlpha(alpha);
  canvas->setColor(Color(borderColor));
  // With a width of 100, a height of 20 and a padding of 3, the border starts at -3 and measures
  // 106 by 26; the fill starts at -2 and measures 104 by 24.
  canvas->drawRect(-padding, -padding, width + 2 * padding,
                   height + 2 * padding);
  canvas->setColor(Color(backgroundColor));
  canvas->fillRect(1 - padding, 1 - padding, width + 2 * padding - 2,
                   height + 2 * padding - 2);
  // Restored before the label draws, so the box's colour does not reach the text.
  canvas->setColor(savedColor);
  canvas->setAlpha(savedAlpha);
  Label::draw(canvas);
}
