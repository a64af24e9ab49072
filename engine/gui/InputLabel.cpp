/*
 * Edits one line of text from keyboard and mouse events and draws its caret and selection. The
 * text held here is the master copy: an edit changes it, hands it to the label child and then
 * invokes the callback. The cursor and both selection ends are character indices; each selection
 * end also has a pixel x that must be recomputed when the text changes. A press inside or outside
 * the field sets or clears the focus, without which the key handlers refuse their input.
 */
#include "engine/gui/InputLabel.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/graphics/Canvas.h"
#include "engine/gui/DescribedPart.h"
#include "engine/gui/ResourceLookup.h"
#include "platform/VirtualKeys.h"

#include <algorithm>

namespace {

constexpr uint32_t BACKSPACE = 8;
constexpr uint32_t CHARACTER_MASK = 0xFF;
constexpr int32_t BLINK_LOW_ALPHA = 0;
constexpr int32_t BLINK_HIGH_ALPHA = 255;
constexpr int32_t BLINK_FOREVER = 0;
constexpr char16_t SPACE = u' ';

// Bounds a word on its right only; the search for its start stops at spaces alone.
bool endsWord(char16_t c) { return c == u' ' || c == u'.' || c == u','; }

const ClassRegistration registration("InputLabel", createDescribed<InputLabel>,
                                     &InputLabel::typeRecord);

} // namespace

const TypeRecord InputLabel::typeRecord{&Sprite::typeRecord};

InputLabel::InputLabel(Abstract *description) : Sprite(description) {
  Node &node = asNode(description);
  auto has = [&](const char *key) { return node.contains(key); };
  auto number = [&](const char *key) { return node.findValue(key).toInt(); };

  if (has("width")) {
    setWidth(number("width"));
  }
  if (has("height")) {
    setHeight(number("height"));
  }
  if (has("maxlength")) {
    maxLength = number("maxlength");
  }
  if (has("text")) {
    text = node.findValue("text").text;
  }
  label = createDescribedPart<Label>(node, "label");
  if (label) {
    label->setText(text);
    appendChild(this, label.get());
  }
  if (has("cursorimage")) {
    setCursorImage(findLoaded<Surface>(node.findValue("cursorimage").toString(),
                                       node.findValue("section").toString()));
  }
  // A cursor image has already started blinking with the default times, so the blink is restarted
  // here. With durationon 300 and no durationoff both times become 300; durationoff alone has no
  // effect.
  if (has("durationon")) {
    timeOn = number("durationon");
    timeOff = has("durationoff") ? number("durationoff") : timeOn;
    if (cursorSprite) {
      startCursorBlink();
    }
  }
}

int32_t InputLabel::widthOf(const std::u16string &s) const {
  BitmapFont *font = label ? label->getFont() : nullptr;
  return font != nullptr ? font->measureWidth(s) : 0;
}

int32_t InputLabel::sidePad() const {
  BitmapFont *font = label ? label->getFont() : nullptr;
  return font != nullptr ? font->getSidePad() : 0;
}

int32_t InputLabel::topPad() const {
  BitmapFont *font = label ? label->getFont() : nullptr;
  return font != nullptr ? font->getTopPad() : 0;
}

// The x counts from the field's own left edge: a prefix 30 wide, a label at 4 and a side pad of 1
// give 33. An index past the end measures the whole text.
int32_t InputLabel::pixelPosition(uint32_t index) const {
  int32_t labelX = label ? label->getX() : 0;
  return widthOf(text.substr(0, index)) + labelX - sidePad();
}

void InputLabel::collapseSelectionAt(uint32_t index) {
  selectionStart = index;
  selectionEnd = index;
  selectionStartX = pixelPosition(index);
  selectionEndX = selectionStartX;
}

void InputLabel::setSelectionEnd(uint32_t index) {
  selectionEnd = index;
  selectionEndX = pixelPosition(index);
}

uint32_t InputLabel::selectionLow() const {
  return std::min(selectionStart, selectionEnd);
}

// Selecting 2 to 5 in "abcdefg" leaves "abfg". The cap on the upper end matters because substr
// throws when its start lies past the end.
std::u16string InputLabel::withoutSelection() const {
  uint32_t low = selectionLow();
  uint32_t high = std::max(selectionStart, selectionEnd);
  return text.substr(0, low) + text.substr(std::min<size_t>(high, text.size()));
}

// Without cursorToEnd the indices are only clamped: a cursor at 5 moves to 2 when the text becomes
// "hi". The callback comes last, so a handler finds the text, cursor and selection in agreement.
void InputLabel::setText(const std::u16string &value, bool cursorToEnd) {
  text = value;
  if (label) {
    label->setText(text);
  }
  auto length = static_cast<uint32_t>(text.size());
  if (cursorToEnd) {
    cursor = length;
    collapseSelectionAt(cursor);
  } else {
    cursor = std::min(cursor, length);
    selectionStart = std::min(selectionStart, length);
    selectionEnd = std::min(selectionEnd, length);
    selectionStartX = pixelPosition(selectionStart);
    selectionEndX = pixelPosition(selectionEnd);
  }
  invoke(this);
}

// onKeyUp ignores keys without the focus, so a flag left set here would still act on the first key
// pressed after the focus returns.
void InputLabel::setFocus(bool value) {
  focused = value;
  if (!value) {
    leftHeld = false;
    rightHeld = false;
    deleteHeld = false;
  }
  showCursorByFocus();
}

void InputLabel::showCursorByFocus() {
  if (cursorSprite) {
    cursorSprite->suspended = !focused;
    cursorSprite->setVisible(focused);
  }
}

// An index past the end leaves the cursor where it was, and the selection does not follow.
void InputLabel::setCursorPos(uint32_t index) {
  if (text.empty()) {
    cursor = 0;
  } else if (index <= text.size()) {
    cursor = index;
  }
}

void InputLabel::dropCursorSprite() {
  if (!cursorSprite) {
    return;
  }
  GameNode::clearModifiers(cursorSprite.get());
  blinkModifier.reset();
  // Detaching hands over the tree's reference.
  GameNode::detach(cursorSprite.get());
  // This drops the reference taken over from the tree; the reset after it drops the field's own.
  cursorSprite->release();
  cursorSprite.reset();
}

void InputLabel::setCursorImage(Surface *surface) {
  dropCursorSprite();
  if (surface == nullptr) {
    return;
  }
  cursorSprite = new Sprite(0, 0, surface);
  appendChild(this, cursorSprite.get());
  startCursorBlink();
}

void InputLabel::startCursorBlink() {
  if (!cursorSprite) {
    return;
  }
  // The old pulse goes first, or two would work on the same alpha. Full alpha keeps the caret
  // visible when no new pulse follows.
  GameNode::clearModifiers(cursorSprite.get());
  blinkModifier.reset();
  cursorSprite->setAlpha(BLINK_HIGH_ALPHA);
  // Four empty phases would never let the pulse advance.
  if (timeOn > 0 || timeOff > 0) {
    // Negative times become 0 before the cast, which would otherwise turn -1 into a huge duration.
    blinkModifier = new AlphaPulseModifier(
        BLINK_LOW_ALPHA, BLINK_HIGH_ALPHA, 0, 0,
        static_cast<uint32_t>(std::max(timeOn, 0)),
        static_cast<uint32_t>(std::max(timeOff, 0)), BLINK_FOREVER);
    GameNode::addModifier(cursorSprite.get(), blinkModifier.get());
  }
  showCursorByFocus();
}

uint32_t InputLabel::charIndexAt(int32_t x) const {
  if (text.empty()) {
    return 0;
  }
  int32_t ax = absoluteX(this);
  if (x < ax) {
    return 0;
  }
  int32_t labelX = label ? label->getX() : 0;
  auto length = static_cast<uint32_t>(text.size());
  // Beyond this test the whole text reaches past rel, so the loop below finds its prefix.
  if (x >= ax - sidePad() + widthOf(text) + labelX) {
    return length;
  }
  int32_t rel = x - ax - labelX;
  if (rel < 0) {
    return 0;
  }
  // The first prefix ending right of the point holds the character hit, and the index before that
  // character is returned. With prefixes 10 and 20 wide and no side pad, rel 17 gives 1.
  for (uint32_t i = 1; i <= length; ++i) {
    if (widthOf(text.substr(0, i)) - sidePad() > rel) {
      return i - 1;
    }
  }
  return 0;
}

// Takes one step per call, left before right before delete. Delete removes the selection or else
// the character after the cursor, and the cursor is set before setText because that only clamps
// it.
void InputLabel::applyHeldKeys() {
  if (leftHeld) {
    cursor = cursor > 0 ? cursor - 1 : 0;
  } else if (rightHeld) {
    cursor = std::min<uint32_t>(cursor + 1, static_cast<uint32_t>(text.size()));
  } else if (deleteHeld) {
    if (!text.empty()) {
      std::u16string edited = text;
      if (hasSelection()) {
        edited = withoutSelection();
        cursor = selectionLow();
      } else if (cursor < text.size()) {
        edited.erase(cursor, 1);
      }
      setText(edited, false);
    }
  } else {
    // Returning here keeps the selection when some other key goes down.
    return;
  }
  collapseSelectionAt(cursor);
}

// The flags are only ever added here, so while an arrow is held any further key press moves the
// cursor again.
bool InputLabel::onKeyDown(uint32_t virtualKey) {
  if (!focused) {
    return false;
  }
  leftHeld = leftHeld || virtualKey == VK_LEFT;
  rightHeld = rightHeld || virtualKey == VK_RIGHT;
  deleteHeld = deleteHeld || virtualKey == VK_DELETE;
  applyHeldKeys();
  return true;
}

// The focus goes first, so a handler that gives it back to this field is not overruled.
void InputLabel::unfocusAndCall(Callback &handler) {
  setFocus(false);
  handler.invoke(this);
}

bool InputLabel::onKeyUp(uint32_t virtualKey) {
  if (!focused) {
    return false;
  }
  switch (virtualKey) {
  case VK_TAB:
    unfocusAndCall(tabHandler);
    break;
  case VK_RETURN:
    unfocusAndCall(enterHandler);
    break;
  case VK_ESCAPE:
    unfocusAndCall(escapeHandler);
    break;
  case VK_END:
    cursor = static_cast<uint32_t>(text.size());
    collapseSelectionAt(cursor);
    break;
  case VK_HOME:
    cursor = 0;
    collapseSelectionAt(cursor);
    break;
  case VK_LEFT:
    leftHeld = false;
    break;
  case VK_RIGHT:
    rightHeld = false;
    break;
  case VK_DELETE:
    deleteHeld = false;
    break;
  default:
    break;
  }
  return true;
}

bool InputLabel::onChar(uint32_t character) {
  if (!focused) {
    return false;
  }
  auto c = static_cast<char16_t>(character & CHARACTER_MASK);
  BitmapFont *font = label ? label->getFont() : nullptr;
  if (font != nullptr && font->hasGlyph(static_cast<uint8_t>(c))) {
    uint32_t low = hasSelection() ? selectionLow() : cursor;
    std::u16string edited = hasSelection() ? withoutSelection() : text;
    // The limit counts the text after the selection is gone: with a limit of 5, typing over 2 of 5
    // characters gives 4 and is accepted. A refusal changes nothing.
    if (maxLength >= 0 && edited.size() + 1 > static_cast<size_t>(maxLength)) {
      return false;
    }
    edited.insert(edited.begin() + std::min<size_t>(low, edited.size()), c);
    cursor = low;
    text = edited;
    label->setText(text);
    invoke(this);
    // The handler just invoked may have replaced the text, so the step past the new character is
    // capped by the present size.
    cursor = std::min<uint32_t>(cursor + 1, static_cast<uint32_t>(text.size()));
    collapseSelectionAt(cursor);
    return true;
  }
  if (character == BACKSPACE && !text.empty()) {
    std::u16string edited = text;
    if (hasSelection()) {
      edited = withoutSelection();
      cursor = selectionLow();
    } else if (cursor > 0) {
      edited.erase(cursor - 1, 1);
      --cursor;
    }
    setText(edited, false);
    collapseSelectionAt(cursor);
  }
  return true;
}

void InputLabel::selectWordAt(int32_t x) {
  uint32_t at = charIndexAt(x);
  auto length = static_cast<uint32_t>(text.size());
  uint32_t start = 0;
  // In "ab cd. e" a hit on index 4 finds the space at 2 and starts at 3; the search to the right
  // stops at the full stop, so 3 to 5 selects "cd".
  for (uint32_t i = std::min(at + 1, length); i > 0; --i) {
    if (text[i - 1] == SPACE) {
      start = i;
      break;
    }
  }
  uint32_t end = length;
  for (uint32_t i = at; i < length; ++i) {
    if (endsWord(text[i])) {
      // A space stays selected, a full stop or a comma does not.
      end = text[i] == SPACE ? i + 1 : i;
      // An end of 0 means the text starts with the full stop or comma that was hit; then the whole
      // text is selected.
      if (end == 0) {
        end = length;
      }
      break;
    }
  }
  selectionStart = start;
  selectionStartX = pixelPosition(start);
  setSelectionEnd(end);
  cursor = end;
  // Keeps the button release that follows from moving the selection end to the mouse.
  wordSelected = true;
}

bool InputLabel::onLeftButtonDown(int32_t x, int32_t y, uint32_t,
                                  bool doubleClick) {
  if (!Sprite::containsPoint(x, y)) {
    setFocus(false);
    return false;
  }
  setFocus(true);
  if (doubleClick) {
    selectWordAt(x);
    return true;
  }
  // A new press ends the word selection of an earlier double-click.
  wordSelected = false;
  dragging = true;
  cursor = charIndexAt(x);
  collapseSelectionAt(cursor);
  return true;
}

// The selection start stays where the button went down, so the end may lie before it during a drag
// to the left.
void InputLabel::onMouseMove(int32_t x, int32_t, uint32_t) {
  if (dragging) {
    setSelectionEnd(charIndexAt(x));
    cursor = selectionEnd;
  }
}

bool InputLabel::onLeftButtonUp(int32_t x, int32_t, uint32_t) {
  if (!wordSelected) {
    setSelectionEnd(charIndexAt(x));
    // After a drag to the left, 7 to 3 becomes 3 to 7; the pixel positions must be swapped along
    // with the indices.
    if (selectionEnd < selectionStart) {
      std::swap(selectionStart, selectionEnd);
      std::swap(selectionStartX, selectionEndX);
    }
  }
  dragging = false;
  return false;
}

void InputLabel::draw(Canvas *canvas) {
  Sprite::draw(canvas);
  int32_t labelY = label ? label->getY() : 0;
  int32_t labelHeight = label ? label->getHeight() : 0;
  if (hasSelection()) {
    // The ends may still be reversed during a drag. With x values 10 and 30 in a field at 100, the
    // box starts at 109 and is 21 wide.
    int32_t low = std::min(selectionStartX, selectionEndX);
    int32_t high = std::max(selectionStartX, selectionEndX);
    Color savedColor = canvas->getColor();
    int32_t savedAlpha = canvas->getAlpha();
    Rect box{getX() + low - 1, getY() + labelY - topPad() - 1, high - low + 1,
             labelHeight - topPad() + 2};
    canvas->setColor(Color(selectionFillColor));
    canvas->setAlpha(selectionFillAlpha);
    canvas->fillRect(box);
    canvas->setColor(Color(selectionOutlineColor));
    canvas->setAlpha(selectionOutlineAlpha);
    canvas->drawRect(box);
    canvas->setAlpha(savedAlpha);
    canvas->setColor(savedColor);
  }
  // The sprite is a child, so its place is relative to the field and getX is not added.
  if (cursorSprite && focused) {
    int32_t labelX = label ? label->getX() : 0;
    int32_t cx = widthOf(text.substr(0, cursor)) + labelX;
    cursorSprite->setX(cx - sidePad() - 1);
    cursorSprite->setY(topPad());
  }
}
