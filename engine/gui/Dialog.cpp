/*
 * Draws a window in two layers: a background, and a copy of it that becomes the sprite's image
 * and, in a buffered dialog, also receives the components. Changes raise flags; draw looks for
 * changed components, has repaint rebuild the copy when needed, then shows it as a plain sprite.
 * The painter's own dirty flag joins this path through paintBackground. The size asked for is held
 * apart from the fitted one, so that a new painter can measure afresh. Mouse events move the
 * dialog through idle, pressed and dragging.
 */
#include "engine/gui/Dialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/gui/Button.h"
#include "engine/gui/InputLabel.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Switch.h"
#include "engine/gui/ToolTip.h"

#include <cstdlib>

const TypeRecord Dialog::typeRecord{&Panel::typeRecord};

namespace {

const ClassRegistration registration("Dialog", createDescribed<Dialog>,
                                     &Dialog::typeRecord);

bool readBool(const Node &node, const char *key) {
  return node.findValue(key).toBool();
}

// The widget's callback is bound and its listener goes to the front.
template <typename Widget>
void bindWidget(Widget &widget, void *context, Callback::Function function,
                ListenerChain &target) {
  widget.bind(context, function);
  target.addListener(&widget, true);
}

} // namespace

// The chain is filled before the description is read. Widgets bound later go to the front, so they
// stand ahead of both the tool tip and the dialog.
Dialog::Dialog(Abstract *description) : Panel(description) {
  chain.owner = this;
  if (ToolTip *toolTip = ToolTip::global()) {
    chain.listeners.push_back(toolTip);
  }
  chain.listeners.push_back(this);
  readDescription(description);
}

void Dialog::readDescription(Abstract *description) {
  const Node &node = asNode(description);
  if (node.contains("movable")) {
    movable = readBool(node, "movable");
  }
  if (node.contains("resizable")) {
    resizable = readBool(node, "resizable");
  }
  // Buffering hides the container, which keeps its components out of the normal drawing pass;
  // repaint draws them into the image instead and ignores the container's own visibility.
  if (node.contains("usebuffer")) {
    bool value = readBool(node, "usebuffer");
    if (value != buffered) {
      container->setVisible(!value);
      buffered = value;
      requestRepaint();
    }
  }
  if (node.contains("autoenlarge")) {
    bool value = readBool(node, "autoenlarge");
    if (value != autoEnlarge) {
      autoEnlarge = value;
      setSize(width, height);
    }
  }
  Abstract *painterDescription = nullptr;
  if (node.contains("painter")) {
    painterDescription = &node.findNode("painter");
  } else if (node.contains("painterid") &&
             DialogDescriptions::instance() != nullptr) {
    painterDescription = &DialogDescriptions::instance()->document.findNode(
        node.findValue("painterid").toString());
  }
  // By now autoEnlarge has its described value, which the sizing below depends on. No painter is
  // set yet, so minwidth and minheight are taken unfitted and kept as the request; setPainter then
  // hands them to setSize for the new painter.
  if (painterDescription != nullptr) {
    if (autoEnlarge) {
      setWidth(node.findValue("minwidth").toInt());
      setHeight(node.findValue("minheight").toInt());
    }
    // A painter without auto-enlarge was never asked for a size: the
    // described one stands.
    if (requestedWidth < 0) {
      requestedWidth = width;
      requestedHeight = height;
    }
    RefPtr<RefCounted> made(
        ClassRegistry::instance().createFromNode(painterDescription));
    if (isKindOf(made.get(), &Painter::typeRecord)) {
      setPainter(static_cast<Painter *>(made.get()));
    }
  } else {
    requestedWidth = width;
    requestedHeight = height;
  }
  // An image given along with a painter stays as the surface to paint on only if it has exactly
  // the dialog's size; otherwise paintBackground puts a new surface in its place.
  if (node.contains("background")) {
    setBackground(findLoaded<Surface>(node.findValue("background").toString(),
                                      node.findValue("section").toString()));
  }
}

// Raising dirty as well lets an enclosing buffered dialog notice the change, since its
// hasDirtySprite tests this dialog's own flag.
void Dialog::requestRepaint() {
  if (!repaintNeeded) {
    repaintNeeded = true;
    dirty = true;
  }
}

// A new painter needs no repaint request of its own here: its dirty flag is enough for draw to
// call repaint. The size is set again from the request, not from the current width and height,
// which the old painter may have enlarged.
void Dialog::setPainter(Painter *newPainter) {
  if (newPainter == painter.get()) {
    return;
  }
  painter = newPainter;
  if (painter) {
    painter->dirty = true;
  } else {
    requestRepaint();
  }
  setSize(requestedWidth, requestedHeight);
  dirty = true;
}

void Dialog::setBackground(Surface *surface) {
  if (surface != background.get()) {
    background = surface;
    requestRepaint();
  }
}

void Dialog::setWidth(int32_t w) {
  requestedWidth = w;
  Sprite::setWidth(autoEnlarge && painter ? painter->fitWidth(w) : w);
  requestRepaint();
}

void Dialog::setHeight(int32_t h) {
  requestedHeight = h;
  Sprite::setHeight(autoEnlarge && painter ? painter->fitHeight(h) : h);
  requestRepaint();
}

void Dialog::addComponent(GameNode *component) {
  Panel::addComponent(component);
  requestRepaint();
}

void Dialog::removeComponent(GameNode *component) {
  Panel::removeComponent(component);
  requestRepaint();
}

void Dialog::activate() {
  chain.useList = true;
  requestRepaint();
}

void Dialog::deactivate() { chain.useList = false; }

// The order matters: component changes must become a repaint request before the test below, and
// the image must be rebuilt before Sprite::draw shows it. The painter's flag is tested separately
// because a painter can be marked dirty without the dialog being told.
void Dialog::draw(Canvas *target) {
  if (buffered && hasDirtySprite(container.get(), true)) {
    requestRepaint();
  }
  if (repaintNeeded || (painter && painter->dirty)) {
    repaint();
  }
  Sprite::draw(target);
}

// Searches depth first and stops at the first changed sprite. The container is tested even though
// buffering hides it. A nested dialog counts by its own flag, but the search does not enter it.
bool Dialog::hasDirtySprite(GameNode *node, bool isContainer) {
  if (isKindOf(node, &Sprite::typeRecord)) {
    const auto &sprite = static_cast<const Sprite &>(*node);
    if ((isContainer || sprite.isVisible()) && !sprite.isRemoveRequested() &&
        sprite.dirty) {
      return true;
    }
  }
  if (!isContainer && isKindOf(node, &Dialog::typeRecord)) {
    return false;
  }
  for (GameNode *child = node->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    if (hasDirtySprite(child, false)) {
      return true;
    }
  }
  return false;
}

// A surface of the wrong size is replaced, and the painter is marked dirty because the new one
// holds no picture yet. The repaint request after painting is what lets repaint go on past its own
// check when only the painter had changed.
void Dialog::paintBackground() {
  if (!background || background->getWidth() != width ||
      background->getHeight() != height) {
    background = makeMemorySurface32(width, height);
    painter->dirty = true;
  }
  if (painter->dirty) {
    RefPtr<Canvas> painting(background->createCanvas());
    painter->paint(painting.get());
    requestRepaint();
  }
}

void Dialog::repaint() {
  if (painter) {
    paintBackground();
  }
  // Without a background there is nothing to copy, and the request stays pending until one is set.
  if (!background || !repaintNeeded) {
    return;
  }
  // The displayed size is copied out before setImage and put back afterwards, with the position
  // read anew, so that a scaled dialog keeps its size on screen when its image is exchanged.
  const Rect *display = getDisplayRect();
  bool stretched = display != nullptr;
  int32_t displayWidth = stretched ? display->w : 0;
  int32_t displayHeight = stretched ? display->h : 0;
  // Components are drawn into a copy so that the background stays free of them; drawn straight
  // into it, their old pictures would remain under the new ones at the next repaint.
  RefPtr<Surface> copy(cloneSurface32(background.get()));
  setImage(copy.get());
  canvas = copy->createCanvas();
  if (stretched) {
    const Rect *moved = getDisplayRect();
    setDisplayRect(moved->x, moved->y, displayWidth, displayHeight);
  }
  if (buffered) {
    drawComponentsInto(container.get(), true);
  }
  copy->changed = true;
  repaintNeeded = false;
  dirty = true;
}

// A hidden or removed node is left out with everything below it. Children are placed relative to
// their parent, so the canvas origin moves by the node's position while they are drawn. The
// position is read once beforehand, so the shift back cancels exactly even if drawing a child
// moves the node.
void Dialog::drawComponentsInto(GameNode *node, bool isContainer) {
  if ((!isContainer && !node->isVisible()) || node->isRemoveRequested()) {
    return;
  }
  if (isKindOf(node, &Sprite::typeRecord)) {
    static_cast<Sprite *>(node)->draw(canvas.get());
  }
  if (node->getFirstChild() == nullptr) {
    return;
  }
  int32_t nodeX = node->getX();
  int32_t nodeY = node->getY();
  canvas->translate(nodeX, nodeY);
  for (GameNode *child = node->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    drawComponentsInto(child, false);
  }
  canvas->translate(-nodeX, -nodeY);
}

// A press inside is reported as handled even when the dialog cannot be moved; only a movable one
// enters the pressed state.
bool Dialog::onLeftButtonDown(int32_t px, int32_t py, uint32_t, bool) {
  if (!containsPoint(px, py)) {
    return false;
  }
  if (movable) {
    pressX = lastX = px;
    pressY = lastY = py;
    dragState = DRAG_PRESSED;
  }
  return true;
}

bool Dialog::onLeftButtonUp(int32_t px, int32_t py, uint32_t) {
  if (dragState == DRAG_PRESSED) {
    dragState = DRAG_IDLE;
    return containsPoint(px, py);
  }
  // The end of a drag is handled wherever the pointer is, whereas a plain click counts only if it
  // is released inside.
  if (dragState == DRAG_DRAGGING) {
    chain.useList = true;
    dragState = DRAG_IDLE;
    return true;
  }
  return false;
}

GameNode *Dialog::bindComponent(const std::string &componentName, void *context,
                                Callback::Function function,
                                ListenerChain &target) {
  return registerComponent(findComponent(componentName), context, function,
                           target);
}

// Casting to the concrete class gives bindWidget that class's own bind and lets the widget convert
// to its listener base. For a slider the chain then begins with decrement button, increment
// button, slider. Other kinds of component are returned unbound.
GameNode *Dialog::registerComponent(GameNode *component, void *context,
                                    Callback::Function function,
                                    ListenerChain &target) {
  if (isKindOf(component, &Button::typeRecord)) {
    bindWidget(static_cast<Button &>(*component), context, function, target);
  } else if (isKindOf(component, &Switch::typeRecord)) {
    bindWidget(static_cast<Switch &>(*component), context, function, target);
  } else if (isKindOf(component, &InputLabel::typeRecord)) {
    bindWidget(static_cast<InputLabel &>(*component), context, function,
               target);
  } else if (isKindOf(component, &Slider::typeRecord)) {
    // The step buttons keep their own callbacks; they go in front of the
    // slider, the decrement button first.
    auto &slider = static_cast<Slider &>(*component);
    bindWidget(slider, context, function, target);
    target.addListener(slider.getIncrementButton(), true);
    target.addListener(slider.getDecrementButton(), true);
  }
  return component;
}

void Dialog::onMouseMove(int32_t px, int32_t py, uint32_t) {
  // With a press at x 100, a move to 103 is still a click and 104 starts a drag. Since lastX still
  // holds 100, that first step moves the dialog by all 4 pixels, and the pointer keeps its place
  // on the dialog.
  if (dragState == DRAG_PRESSED && (std::abs(px - pressX) > DRAG_THRESHOLD ||
                                    std::abs(py - pressY) > DRAG_THRESHOLD)) {
    // The widgets stay deaf while the dialog is dragged.
    chain.useList = false;
    dragState = DRAG_DRAGGING;
  }
  if (dragState == DRAG_DRAGGING) {
    setX(getX() + px - lastX);
    setY(getY() + py - lastY);
    lastX = px;
    lastY = py;
  }
}
