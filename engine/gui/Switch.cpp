/*
 * Drives a two-state button from mouse input and keeps radio groups exclusive. The constructor
 * reads the description, cuts the image into frames and enters the switch in a shared list;
 * setChecked walks that list to uncheck the others of a group. Mouse handlers change the state,
 * and setFrame turns state, enabled and checked into the frame shown.
 */
#include "engine/gui/Switch.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/WidgetSound.h"
#include "platform/WindowTypes.h"

#include <algorithm>

namespace {

const ClassRegistration registration("Switch", createDescribed<Switch>,
                                     &Switch::typeRecord);

// Plain pointers in creation order: a switch enters at the end of its
// construction and leaves in its destructor.
std::vector<Switch *> &registry() {
  // Created on the first call, so it exists for the first switch in whatever order static objects
  // are built.
  static std::vector<Switch *> switches;
  return switches;
}

} // namespace

const TypeRecord Switch::typeRecord{&Sprite::typeRecord};

Switch::Switch(Abstract *description) : Sprite(description) {
  Node &node = asNode(description);
  auto has = [&](const char *key) { return node.contains(key); };
  auto text = [&](const char *key) { return node.findValue(key).toString(); };

  if (has("image")) {
    setImage(findLoaded<Surface>(text("image"), text("section")));
  }
  if (has("hitmask")) {
    hitMask.set(findLoaded<Surface>(text("hitmask"), text("section")));
  }
  if (has("groupid")) {
    groupId = node.findValue("groupid").toInt();
  }
  if (has("onsound")) {
    onSound = text("onsound");
  }
  if (has("offsound")) {
    offSound = text("offsound");
  }
  if (has("soundsection")) {
    soundSection = text("soundsection");
  }
  if (has("enabled")) {
    bool value = node.findValue("enabled").toBool();
    if (value != enabled) {
      enabled = value;
      setFrame(state);
    }
  }
  // The group id must be read by now, since checking unchecks the rest of the group. Of several
  // switches in a group described as checked, the one created last stays checked.
  if (has("checked")) {
    setChecked(node.findValue("checked").toBool());
  }
  layOutFrames();
  registry().push_back(this);
}

// A pointer left in the list would dangle and be followed by the next walk over a group.
Switch::~Switch() {
  std::vector<Switch *> &switches = registry();
  auto found = std::find(switches.begin(), switches.end(), this);
  if (found != switches.end()) {
    switches.erase(found);
  }
}

const std::vector<Switch *> &Switch::liveSwitches() { return registry(); }

void Switch::layOutFrames() {
  frameCount = FRAME_COUNT;
  Surface *image = getImage();
  int32_t w = image != nullptr ? image->getWidth() : width;
  // An image 160 high gives frames of 20. Without an image the widget's own height is divided, so
  // a second call would shrink it again.
  int32_t h = (image != nullptr ? image->getHeight() : height) / FRAME_COUNT;
  setHeight(h);
  setSectionRect(0, 0, w, h);
  frameOffsetX = 0;
  frameOffsetY = h;
  setFrame(0);
  wrapStyle = WRAP_SWITCH;
  setFrame(state);
}

void Switch::setFrame(int32_t index) {
  // Disabling replaces the frame but not the state, so enabling shows the current state again. The
  // checked half starts 4 frames later: index 1 becomes 5.
  int32_t frame = enabled ? index : DISABLED_FRAME;
  Sprite::setFrame(checked ? frame + CHECKED_FRAMES : frame);
}

bool Switch::containsPoint(int32_t px, int32_t py) {
  if (companion && companion->containsPoint(px, py)) {
    return true;
  }
  return hitMask.hits(*this, px, py);
}

void Switch::setEnabled(bool value) {
  if (value != enabled) {
    enabled = value;
    setFrame(state);
  }
}

void Switch::setChecked(bool value) {
  // Also ends the recursion quickly: the others are called with false, which skips the group walk.
  if (value == checked) {
    return;
  }
  if (value && groupId >= 0) {
    // A copy: unchecking must not disturb the walk.
    const std::vector<Switch *> switches = registry();
    for (Switch *other : switches) {
      if (other != this && other->groupId == groupId) {
        other->setChecked(false);
      }
    }
  }
  checked = value;
  setFrame(state);
}

void Switch::setState(int32_t value) {
  if (value != state) {
    state = value;
    setFrame(state);
  }
}

void Switch::onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) {
  bool inside = containsPoint(x, y);
  if ((keyFlags & MK_LBUTTON) != 0) {
    setState(stateAfterHeldMove(state, inside));
    return;
  }
  setState(inside ? STATE_OVER : STATE_NORMAL);
}

bool Switch::onLeftButtonDown(int32_t x, int32_t y, uint32_t, bool) {
  if (!containsPoint(x, y)) {
    return false;
  }
  setState(STATE_PRESSED);
  return true;
}

bool Switch::onLeftButtonUp(int32_t x, int32_t y, uint32_t) {
  if (!containsPoint(x, y)) {
    setState(STATE_NORMAL);
    return false;
  }
  // Only a press that began on the switch counts. A disabled switch also takes the press, but its
  // release changes nothing.
  if (!enabled || state != STATE_PRESSED) {
    setState(STATE_OVER);
    return false;
  }
  // Clicking a checked radio switch leaves it checked, with no callback or sound, yet the click
  // counts as handled.
  if (groupId >= 0) {
    if (!checked) {
      setChecked(true);
      invoke(this);
      WidgetSound::play(onSound, soundSection);
    }
  } else {
    // The value changes before the callback, which thus sees the new one. The sound is chosen
    // afterwards, so it follows any change the callback makes.
    setChecked(!checked);
    invoke(this);
    WidgetSound::play(checked ? onSound : offSound, soundSection);
  }
  setState(STATE_NORMAL);
  return true;
}
