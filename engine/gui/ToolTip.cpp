/*
 * Finds the tip under the pointer on each update and takes it through waiting, showing and gone.
 * onMouseMove just stores the position; update searches from root and restarts both countdowns
 * when the sprite found changes. placeTip runs once, as the delay ends, so the tip stays put while
 * the pointer moves within the same sprite.
 */
#include "engine/gui/ToolTip.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/graphics/Canvas.h"
#include "engine/gui/Dialog.h"
#include "engine/platform/Display.h"

const TypeRecord ToolTip::typeRecord{&Task::typeRecord};

namespace {

const ClassRegistration registration("ToolTip", createDescribed<ToolTip>,
                                     &ToolTip::typeRecord);

ToolTip *globalToolTip = nullptr;

bool hasTooltip(const Sprite *sprite) {
  return sprite != nullptr && sprite->getTooltip() != nullptr &&
         !sprite->getTooltip()->empty();
}

} // namespace

ToolTip::ToolTip(Abstract *description) {
  const Node &node = asNode(description);
  if (node.contains("renderer")) {
    RefPtr<RefCounted> made(
        ClassRegistry::instance().createFromNode(&node.findNode("renderer")));
    // A renderer that is not a sprite cannot be drawn: no tip shows.
    if (isKindOf(made.get(), &Sprite::typeRecord)) {
      renderer = static_cast<Sprite *>(made.get());
    }
  }
  if (node.contains("showdelay")) {
    showDelay = node.findValue("showdelay").toInt();
  }
  if (node.contains("removedelay")) {
    removeDelay = node.findValue("removedelay").toInt();
  }
}

ToolTip *ToolTip::global() { return globalToolTip; }

void ToolTip::setGlobal(ToolTip *toolTip) { globalToolTip = toolTip; }

void ToolTip::onMouseMove(int32_t x, int32_t y, uint32_t) {
  mouseX = x;
  mouseY = y;
}

Sprite *ToolTip::findTooltipNode(GameNode *node) {
  foundNode.reset();
  search(node);
  return foundNode.get();
}

// Invisible nodes are searched too: a visible node inside one keeps its
// tip.
void ToolTip::search(GameNode *node) {
  if (node->isRemoveRequested()) {
    return;
  }
  if (node->isVisible() && isKindOf(node, &Sprite::typeRecord)) {
    auto *sprite = static_cast<Sprite *>(node);
    // A visible dialog clears earlier finds even when the pointer is outside it; a panel does so
    // only under the pointer.
    if (isKindOf(node, &Dialog::typeRecord)) {
      foundNode.reset();
    }
    if (sprite->containsPoint(mouseX, mouseY)) {
      if (isKindOf(node, &Panel::typeRecord)) {
        foundNode.reset();
      }
      // A sprite without a text leaves an earlier find standing.
      if (hasTooltip(sprite)) {
        foundNode = sprite;
      }
    }
  }
  for (RefPtr<GameNode> child = node->getFirstChild(); child;
       child = child->getNextSibling()) {
    search(child.get());
  }
}

void ToolTip::update(uint32_t elapsedMilliseconds) {
  auto elapsed = static_cast<int32_t>(elapsedMilliseconds);
  if (!root || !renderer) {
    hoveredNode.reset();
    return;
  }
  Sprite *found = findTooltipNode(root.get());
  if (!hasTooltip(found)) {
    // Forgetting the sprite makes a return to it start a fresh delay.
    hoveredNode.reset();
    return;
  }
  // The first update on a sprite only sets the delay. With 1000 and updates of 300 ms it goes 700,
  // 400, 100, -200, so the tip appears on the fifth.
  if (found != hoveredNode.get()) {
    showCountdown = showDelay;
    removeCountdown = removeDelay;
    hoveredNode = found;
    renderer->setTooltip(*found->getTooltip());
    // Without a delay the tip shows at once, so its place is fixed now.
    if (showCountdown <= 0) {
      placeTip();
    }
  } else if (showCountdown > 0) {
    showCountdown -= elapsed;
    if (showCountdown <= 0) {
      placeTip();
    }
  }
  // Once the second countdown has run out, the tip stays away until the hovered sprite changes.
  if (showCountdown <= 0 && removeCountdown > 0) {
    removeCountdown -= elapsed;
    drawTip();
  }
}

void ToolTip::placeTip() {
  Display *display = Display::instance();
  if (display == nullptr) {
    return;
  }
  int32_t w = renderer->getWidth() + FRAME_MARGIN;
  int32_t h = renderer->getHeight() + FRAME_MARGIN;
  tipX = mouseX;
  tipY = mouseY + BELOW_POINTER;
  bool movedAside = false;
  // With an 800 by 600 display, w 103, h 23 and the pointer at 780, 590: 614 + 23 is too low, so
  // the tip moves beside the pointer and y becomes 600 - 23 = 577. There 796 + 103 is too wide, so
  // x becomes 780 - 103 - 2 = 675.
  if (tipY + h > display->getHeight()) {
    tipX = mouseX + BESIDE_POINTER;
    tipY = mouseY;
    if (tipY + h > display->getHeight()) {
      tipY = display->getHeight() - h;
    }
    movedAside = true;
  }
  if (tipX + w > display->getWidth()) {
    tipX = movedAside ? mouseX - w - LEFT_GAP : display->getWidth() - w;
  }
}

void ToolTip::drawTip() {
  Display *display = Display::instance();
  Canvas *canvas = display != nullptr ? display->getCanvas() : nullptr;
  if (canvas == nullptr) {
    return;
  }
  canvas->translate(tipX, tipY);
  renderer->draw(canvas);
  canvas->translate(-tipX, -tipY);
}
