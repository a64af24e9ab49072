/*
 * Reads a product's name, stock and costs from its description entry and, where stock is counted,
 * builds the label that shows it.
 */
#include "game/restaurant/Product.h"

#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameSections.h"
#include "game/day/NumberUtilities.h"

const TypeRecord Product::typeRecord{&RefCounted::typeRecord};

namespace {
constexpr const char *COUNTER_FONT = "FONT_PRODUCT_COUNTER";
} // namespace

Product::Product(Abstract *entry) {
  Node &node = asNode(entry);
  name = node.findValue("name").toString();
  stock = node.findValue("stock").toInt();
  productionCost = node.findValue("productioncost").toInt();
  price = node.findValue("price").toInt();
  // A negative stock, such as -1, gets no label; 0 still gets one.
  if (stock >= 0) {
    counterLabel = new Label(
        0, 0, 0, 0, findLoaded<BitmapFont>(COUNTER_FONT, GAME_PICTURES_SECTION),
        Label::WRAP_NONE);
    counterLabel->setColor(COUNTER_COLOR);
    counterLabel->setX(COUNTER_X);
    counterLabel->setY(COUNTER_Y);
    refreshLabel();
  }
}

// The text is made from stock at the moment of the call, so a later change to stock shows only
// after another call.
void Product::refreshLabel() {
  if (counterLabel) {
    counterLabel->setText(intToWideDecimal(stock));
  }
}
