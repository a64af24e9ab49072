/*
 * Turns mouse events into a button state, and the state into one of the frames stacked in the
 * button's image. Moves, presses and releases go through setState, which picks the frame again
 * only on a change, while setFrame puts the disabled frame in place of any other as long as the
 * button is disabled. A release that completes a click invokes the callback.
 */
#include "engine/gui/Button.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/WidgetSound.h"
#include "platform/WindowTypes.h"

namespace {

const ClassRegistration registration("Button", createDescribed<Button>,
                                     &Button::typeRecord);

} // namespace

const TypeRecord Button::typeRecord{&Sprite::typeRecord};

Button::Button(Abstract *description) : Sprite(description) {
  Node &node = asNode(description);
  auto has = [&](const char *key) { return node.contains(key); };
  auto text = [&](const char *key) { return node.findValue(key).toString(); };

  if (has("enabled")) {
    bool value = node.findValue("enabled").toBool();
    if (value != enabled) {
      enabled = value;
      setFrame(state);
    }
  }
  if (has("hitmask")) {
    hitMask.set(findLoaded<Surface>(text("hitmask"), text("section")));
  }
  if (has("clicksound")) {
    clickSound = text("clicksound");
  }
  if (has("disabledsound")) {
    disabledSound = text("disabledsound");
  }
  if (has("oversound")) {
    overSound = text("oversound");
  }
  if (has("soundsection")) {
    soundSection = text("soundsection");
  }
  layOutFrames(FRAME_COUNT, true);
  wrapStyle = WRAP_SWITCH;
  // layOutFrames ends on frame 0, so the frame for the current state has to be chosen again.
  setFrame(state);
}

Button::Button(int32_t x, int32_t y, Surface *image, void *context,
               Function function)
    : Sprite(x, y, 0, 0), Callback(context, function) {
  setImage(image);
  wrapStyle = WRAP_SWITCH;
  setFrame(state);
}

// An image 60 wide and 100 high, divided by 4, gives a section of 60 by 25 and a frame offset of
// 25 downwards. The division drops any remainder.
void Button::layOutFrames(int32_t count, bool divide) {
  frameCount = count;
  Surface *image = getImage();
  int32_t w = image != nullptr ? image->getWidth() : width;
  int32_t h = image != nullptr ? image->getHeight() : height;
  if (divide) {
    h /= count;
  }
  setHeight(h);
  setSectionRect(0, 0, w, h);
  frameOffsetX = 0;
  frameOffsetY = h;
  setFrame(0);
}

// The state is still tracked while disabled, so enabling the button shows the frame of whatever
// state it is in by then.
void Button::setFrame(int32_t index) {
  Sprite::setFrame(enabled ? index : DISABLED_FRAME);
}

bool Button::containsPoint(int32_t px, int32_t py) {
  return hitMask.hits(*this, px, py);
}

// Setting the same surface again returns early and keeps the present layout.
void Button::setImage(Surface *surface) {
  if (surface == getImage()) {
    return;
  }
  Sprite::setImage(surface);
  setSourceRectFrom(nullptr);
  layOutFrames(FRAME_COUNT, true);
  setFrame(state);
}

void Button::setEnabled(bool value) {
  if (value != enabled) {
    enabled = value;
    setFrame(state);
  }
}

void Button::setState(int32_t value) {
  if (value != state) {
    state = value;
    setFrame(state);
  }
}

void Button::onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) {
  bool inside = containsPoint(x, y);
  if ((keyFlags & MK_LBUTTON) != 0) {
    setState(stateAfterHeldMove(state, inside));
    return;
  }
  if (!inside) {
    setState(STATE_NORMAL);
    return;
  }
  // Checked before setState changes the state, so the sound plays on entering from normal and not
  // on each further move inside.
  if (enabled && state == STATE_NORMAL) {
    WidgetSound::play(overSound, soundSection);
  }
  setState(STATE_OVER);
}

// A disabled button also becomes pressed and plays its own sound, but returns false.
bool Button::onLeftButtonDown(int32_t x, int32_t y, uint32_t, bool) {
  if (!containsPoint(x, y)) {
    return false;
  }
  WidgetSound::play(enabled ? clickSound : disabledSound, soundSection);
  setState(STATE_PRESSED);
  return enabled;
}

bool Button::onLeftButtonUp(int32_t x, int32_t y, uint32_t) {
  if (!containsPoint(x, y)) {
    setState(STATE_NORMAL);
    return false;
  }
  if (enabled && state == STATE_PRESSED) {
    // The callback runs while the state is still pressed, and the button must outlive the call
    // because its state is set afterwards. It returns to normal, not over, until the next move
    // inside.
    invoke(this);
    setState(STATE_NORMAL);
    return true;
  }
  setState(STATE_OVER);
  return false;
}
