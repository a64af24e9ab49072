#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Callback.h"
#include "engine/gui/Label.h"
#include "engine/platform/InputListener.h"

#include <cstdint>
#include <string>

class Abstract;
class Canvas;

// A one-line text entry field: a label child shows the text, a blinking
// cursor sprite the caret, and a translucent box the mouse selection. Keys
// and characters are taken only while it has the focus; every change of
// the text is reported through the callback.
class InputLabel : public Sprite, public InputListener, public Callback {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t NO_LIMIT = -1;
  static constexpr int32_t DEFAULT_BLINK_TIME = 500;

  // A description without a "label" node, or one that names no kind of
  // label, leaves a field that edits its text but shows none.
  explicit InputLabel(Abstract *description);

  void draw(Canvas *canvas) override;

  bool onKeyDown(uint32_t virtualKey) override;
  bool onKeyUp(uint32_t virtualKey) override;
  bool onChar(uint32_t character) override;
  void onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) override;
  bool onLeftButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                        bool doubleClick) override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  // Reports through the callback even when the text did not change; the
  // cursor and the selection stay within the new text.
  void setText(const std::u16string &value, bool cursorToEnd);
  const std::u16string &getText() const { return text; }
  // Losing the focus lets go of the held editing keys.
  void setFocus(bool value);
  bool hasFocus() const { return focused; }
  void setCursorPos(uint32_t index);
  uint32_t getCursorPos() const { return cursor; }
  void setCursorImage(Surface *surface);
  // Both blink times at 0 or less show the cursor without blinking.
  void startCursorBlink();
  uint32_t charIndexAt(int32_t x) const;
  void applyHeldKeys();

  uint32_t getSelectionStart() const { return selectionStart; }
  uint32_t getSelectionEnd() const { return selectionEnd; }
  Label *getLabel() const { return label.get(); }
  Sprite *getCursorSprite() const { return cursorSprite.get(); }
  AlphaPulseModifier *getBlinkModifier() const { return blinkModifier.get(); }

  uint32_t selectionFillColor = 0xFF00FF;
  uint32_t selectionOutlineColor = 0;
  int32_t selectionFillAlpha = 0x80;
  int32_t selectionOutlineAlpha = 0xFF;
  int32_t maxLength = NO_LIMIT;
  int32_t timeOn = DEFAULT_BLINK_TIME;
  int32_t timeOff = DEFAULT_BLINK_TIME;
  Callback enterHandler;
  Callback escapeHandler;
  Callback tabHandler;

private:
  int32_t widthOf(const std::u16string &s) const;
  int32_t sidePad() const;
  int32_t topPad() const;
  int32_t pixelPosition(uint32_t index) const;
  void collapseSelectionAt(uint32_t index);
  void setSelectionEnd(uint32_t index);
  bool hasSelection() const { return selectionStart != selectionEnd; }
  // The text without the selection, which runs from its smaller end.
  std::u16string withoutSelection() const;
  uint32_t selectionLow() const;
  void selectWordAt(int32_t x);
  void unfocusAndCall(Callback &handler);
  void dropCursorSprite();
  void showCursorByFocus();

  std::u16string text;
  bool focused = false;
  bool leftHeld = false;
  bool rightHeld = false;
  bool deleteHeld = false;
  bool dragging = false;
  bool wordSelected = false;
  int32_t selectionStartX = 0;
  int32_t selectionEndX = 0;
  uint32_t selectionStart = 0;
  uint32_t selectionEnd = 0;
  uint32_t cursor = 0;
  RefPtr<Sprite> cursorSprite;
  RefPtr<Label> label;
  RefPtr<AlphaPulseModifier> blinkModifier;
};
