#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Button.h"
#include "engine/gui/Callback.h"
#include "engine/platform/InputListener.h"

#include <cstdint>

class Abstract;
class GameNode;

// A value between a minimum and a maximum, shown by a thumb button that is
// dragged along a straight track, with optional step buttons beyond the
// two ends. Every change is reported through the callback.
class Slider : public Sprite, public InputListener, public Callback {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // A step moves the value by this share of the range.
  static constexpr float STEP_SHARE = 0.1f;

  // A description without a thumb, or whose thumb or step buttons are no
  // kind of button, leaves them out.
  explicit Slider(Abstract *description);

  bool containsPoint(int32_t px, int32_t py) override;
  void onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) override;
  bool onLeftButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                        bool doubleClick) override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  void setEnabled(bool value);
  // Puts the thumb where the value lies; a value outside the range puts it
  // outside the track. An empty range puts it at the track's start.
  void placeThumb();
  void resetTrack();
  void placeStepButtons();
  // Takes the value from the track point nearest to the pointer; with no
  // range or no track the thumb stays at the start and the value at the
  // minimum.
  void setValueFromThumb(int32_t x, int32_t y);
  static void stepUp(void *context, RefCounted *source);
  static void stepDown(void *context, RefCounted *source);

  bool isEnabled() const { return enabled; }
  Button *getThumb() const { return thumb.get(); }
  Button *getIncrementButton() const { return incrementButton.get(); }
  Button *getDecrementButton() const { return decrementButton.get(); }
  GameNode *getThumbHolder() const { return thumbHolder; }
  bool isDragging() const;

  float value = 0.0f;
  float minimum = 0.0f;
  float maximum = 1.0f;
  bool vertical = false;
  float trackStartX = 0.0f;
  float trackStartY = 0.0f;
  float trackEndX = 0.0f;
  float trackEndY = 0.0f;

private:
  void readTrack(Abstract *description);
  void changed() { invoke(this); }
  bool onThumb(int32_t x, int32_t y) const;
  void endDrag(int32_t x, int32_t y);

  bool enabled = true;
  int32_t grabX = 0;
  int32_t grabY = 0;
  // Owned by the tree as the slider's child.
  GameNode *thumbHolder = nullptr;
  RefPtr<Button> thumb;
  RefPtr<Button> incrementButton;
  RefPtr<Button> decrementButton;
};
