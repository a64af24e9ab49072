/*
 * Converts between a value and a position on a straight track. Changes made by value go through
 * placeThumb, which moves the node holding the thumb; the pointer works the other way through
 * setValueFromThumb, which projects it onto the track and derives the value. Presses, drags and
 * steps end with changed(), whereas placeThumb reports nothing. A drag lasts as long as the thumb
 * button is in its pressed state, and grabX and grabY keep the offset taken at the press.
 */
#include "engine/gui/Slider.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/FastRound.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/gui/DescribedPart.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/platform/Display.h"
#include "platform/WindowTypes.h"

#include <cmath>

namespace {

const ClassRegistration registration("Slider", createDescribed<Slider>,
                                     &Slider::typeRecord);

// Strictly inside: the pointer poll clamps what lies beyond to the edge.
// Without a display the picture has no edge.
bool insidePicture(int32_t x, int32_t y) {
  Display *display = Display::instance();
  return display == nullptr || (x > 0 && y > 0 && x < display->getWidth() &&
                                y < display->getHeight());
}

} // namespace

const TypeRecord Slider::typeRecord{&Sprite::typeRecord};

Slider::Slider(Abstract *description) : Sprite(description) {
  // Positions on the track are given to this holder, so the thumb keeps its own offset within it.
  thumbHolder = new GameNode;
  appendChild(this, thumbHolder);

  Node &node = asNode(description);
  auto has = [&](const char *key) { return node.contains(key); };
  auto number = [&](const char *key) { return node.findValue(key).toFloat(); };

  // Held back until the buttons exist, because setEnabled passes the flag on to them and does
  // nothing when the flag is unchanged.
  bool describedEnabled = enabled;
  if (has("enabled")) {
    describedEnabled = node.findValue("enabled").toBool();
  }
  if (has("minvalue")) {
    minimum = number("minvalue");
    placeThumb();
  }
  if (has("maxvalue")) {
    maximum = number("maxvalue");
    placeThumb();
  }
  if (has("vertical")) {
    vertical = node.findValue("vertical").toBool();
  }
  if (has("image")) {
    setImage(findLoaded<Surface>(node.findValue("image").toString(),
                                 node.findValue("section").toString()));
  }
  thumb = createDescribedPart<Button>(node, "button");
  if (thumb) {
    appendChild(thumbHolder, thumb.get());
    placeThumb();
  }
  incrementButton = createDescribedPart<Button>(node, "incbutton");
  if (incrementButton) {
    incrementButton->bind(this, stepUp);
    appendChild(this, incrementButton.get());
  }
  decrementButton = createDescribedPart<Button>(node, "decbutton");
  if (decrementButton) {
    decrementButton->bind(this, stepDown);
    appendChild(this, decrementButton.get());
  }
  if (has("enabled")) {
    setEnabled(describedEnabled);
  }
  // The default track needs the direction, the size and the thumb, so it comes after them and
  // before readTrack, which overrides parts of it. readTrack only stores the ends, hence the final
  // placeThumb.
  resetTrack();
  readTrack(description);
  placeStepButtons();
  placeThumb();
}

void Slider::readTrack(Abstract *description) {
  Node &node = asNode(description);
  auto has = [&](const char *key) { return node.contains(key); };
  auto number = [&](const char *key) { return node.findValue(key).toFloat(); };
  // The offsets move the track's two ends across its direction and leave its length alone: on a
  // vertical slider, 4 and 4 put the whole track at x = 4. When either is present, the four
  // separate limits are ignored.
  if (has("offset1") || has("offset2")) {
    float across1 = number("offset1");
    float across2 = number("offset2");
    if (vertical) {
      trackStartX = across1;
      trackEndX = across2;
    } else {
      trackStartY = across1;
      trackEndY = across2;
    }
    return;
  }
  if (has("minx")) {
    trackStartX = number("minx");
  }
  if (has("miny")) {
    trackStartY = number("miny");
  }
  if (has("maxx")) {
    trackEndX = number("maxx");
  }
  if (has("maxy")) {
    trackEndY = number("maxy");
  }
}

bool Slider::containsPoint(int32_t px, int32_t py) {
  int32_t ax = absoluteX(this);
  int32_t ay = absoluteY(this);
  // The right and bottom edges are excluded: at 10 with width 20, x from 10 to 29 is inside.
  return px >= ax && px < ax + width && py >= ay && py < ay + height;
}

bool Slider::onThumb(int32_t x, int32_t y) const {
  return thumb && thumb->containsPoint(x, y);
}

bool Slider::isDragging() const {
  return thumb && thumb->getState() == Button::STATE_PRESSED;
}

void Slider::setEnabled(bool value) {
  // Returning early leaves the buttons' own enabled states untouched when nothing changes.
  if (value == enabled) {
    return;
  }
  enabled = value;
  for (Button *button :
       {thumb.get(), incrementButton.get(), decrementButton.get()}) {
    if (button != nullptr) {
      button->setEnabled(value);
    }
  }
}

void Slider::placeThumb() {
  float range = maximum - minimum;
  // From 0 to 10, a value of 2.5 gives 0.25, so a track from x = 0 to 80 puts the holder at 20. An
  // empty range stays at the start instead of dividing by zero.
  float t = range != 0.0f ? std::fabs((value - minimum) / range) : 0.0f;
  thumbHolder->setX(
      static_cast<int32_t>(trackStartX + (trackEndX - trackStartX) * t));
  thumbHolder->setY(
      static_cast<int32_t>(trackStartY + (trackEndY - trackStartY) * t));
}

void Slider::resetTrack() {
  int32_t thumbWidth = thumb ? thumb->getWidth() : 0;
  int32_t thumbHeight = thumb ? thumb->getHeight() : 0;
  trackStartX = 0.0f;
  trackStartY = 0.0f;
  // The thumb's size is taken off so that it ends inside the slider: width 100 with a thumb of 20
  // gives a track end of 80.
  trackEndX = vertical ? 0.0f : static_cast<float>(width - thumbWidth);
  trackEndY = vertical ? static_cast<float>(height - thumbHeight) : 0.0f;
  placeThumb();
}

void Slider::placeStepButtons() {
  int32_t halfWidth = fastRound(width * 0.5f);
  int32_t halfHeight = fastRound(height * 0.5f);
  if (decrementButton) {
    // The anchors put the step buttons outside the slider's box, before its start and after its
    // end; ScrollPanel counts on this when it adds their sizes to the bar's.
    decrementButton->setAnchorKind(vertical ? ANCHOR_BOTTOM : ANCHOR_RIGHT);
    decrementButton->setX(vertical ? halfWidth : 0);
    decrementButton->setY(vertical ? 0 : halfHeight);
  }
  if (incrementButton) {
    incrementButton->setAnchorKind(vertical ? ANCHOR_TOP : ANCHOR_LEFT);
    incrementButton->setX(vertical ? halfWidth : width);
    incrementButton->setY(vertical ? height : halfHeight);
  }
}

void Slider::setValueFromThumb(int32_t x, int32_t y) {
  // Subtracting the grab point turns the absolute pointer position into one on the slider, less
  // the offset within the thumb.
  float px = static_cast<float>(x - grabX);
  float py = static_cast<float>(y - grabY);
  float abX = trackEndX - trackStartX;
  float abY = trackEndY - trackStartY;
  float qx = trackStartX;
  float qy = trackStartY;
  // Both are dot products measured from one end of the track, and their sum is its squared length.
  // For a track from (0, 0) to (80, 0) and a point at (20, 5), along is 1600 and back is 4800, so
  // qx is 80 * 1600 / 6400 = 20. A negative along is before the start, a negative back past the
  // end.
  float along = (px - trackStartX) * abX + (py - trackStartY) * abY;
  float back = (px - trackEndX) * -abX + (py - trackEndY) * -abY;
  // With no range or no track there is nowhere to go but the start.
  if (along >= 0.0f && maximum != minimum) {
    if (back < 0.0f) {
      qx = trackEndX;
      qy = trackEndY;
    } else if (along + back > 0.0f) {
      qx = trackStartX + abX * along / (along + back);
      qy = trackStartY + abY * along / (along + back);
    }
  }
  thumbHolder->setX(fastRound(qx));
  thumbHolder->setY(fastRound(qy));
  float length = std::hypot(abX, abY);
  // Uses the unrounded point, so rounding the holder to pixels does not alter the value. In the
  // example the share is 0.25, which is 2.5 on a range from 0 to 10.
  float share = length > 0.0f
                    ? std::hypot(qx - trackStartX, qy - trackStartY) / length
                    : 0.0f;
  value = minimum + share * (maximum - minimum);
}

void Slider::stepUp(void *context, RefCounted *) {
  auto *slider = static_cast<Slider *>(context);
  float v = slider->value + (slider->maximum - slider->minimum) * STEP_SHARE;
  // A step that would pass the maximum stops there, and changed() is called even if the value was
  // already at the limit.
  slider->value = v < slider->maximum ? v : slider->maximum;
  slider->placeThumb();
  slider->changed();
}

void Slider::stepDown(void *context, RefCounted *) {
  auto *slider = static_cast<Slider *>(context);
  float v = slider->value - (slider->maximum - slider->minimum) * STEP_SHARE;
  // The same limit at the lower end.
  slider->value = v > slider->minimum ? v : slider->minimum;
  slider->placeThumb();
  slider->changed();
}

bool Slider::onLeftButtonDown(int32_t x, int32_t y, uint32_t, bool) {
  bool thumbHit = onThumb(x, y);
  bool hit = thumbHit || containsPoint(x, y);
  // A disabled slider still reports the hit but starts no drag and keeps its value.
  if (!hit || !enabled) {
    return hit;
  }
  grabX = absoluteX(this);
  grabY = absoluteY(this);
  // With the slider at 100 and the holder at 130, a press at 135 makes grabX 105, and 135 - 105
  // gives 30, where the holder already is. A press beside the thumb skips this, so the holder
  // jumps to the pointer.
  if (thumbHit) {
    // The thumb keeps its place under the pointer.
    grabX += x - absoluteX(thumbHolder);
    grabY += y - absoluteY(thumbHolder);
  }
  setValueFromThumb(x, y);
  if (thumb) {
    // This state is what isDragging tests, so without a thumb a press sets the value once but no
    // drag follows.
    thumb->setState(Button::STATE_PRESSED);
  }
  changed();
  return true;
}

void Slider::endDrag(int32_t x, int32_t y) {
  if (thumb) {
    thumb->setState(onThumb(x, y) ? Button::STATE_OVER : Button::STATE_NORMAL);
  }
}

void Slider::onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) {
  if (!enabled) {
    return;
  }
  if (isDragging()) {
    // The button flag confirms that the drag goes on, even when the pointer has left the slider.
    if ((keyFlags & MK_LBUTTON) != 0) {
      setValueFromThumb(x, y);
      changed();
      return;
    }
    // While the pointer rests at or past the picture's edge, the input's
    // poll reports it by moves without button flags: those keep the drag.
    // Inside the picture such a move means the release went elsewhere.
    if (!insidePicture(x, y)) {
      return;
    }
  }
  // Also reached by moves without a drag, which is how the thumb switches between its over and
  // normal states.
  endDrag(x, y);
}

bool Slider::onLeftButtonUp(int32_t x, int32_t y, uint32_t) {
  bool thumbHit = onThumb(x, y);
  // Only the thumb's state changes here; the value stays as the last press or move left it.
  endDrag(x, y);
  return thumbHit || containsPoint(x, y);
}
