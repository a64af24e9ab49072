#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/gui/Callback.h"
#include "engine/gui/HitMask.h"
#include "engine/gui/WidgetState.h"
#include "engine/platform/InputListener.h"

#include <cstdint>
#include <string>

class Abstract;

// A push button: four frames stacked in its image (normal, over, pressed,
// disabled) and a click reported through its callback. A click is a press
// on the enabled button and a release inside it while it is pressed.
class Button : public Sprite, public InputListener, public Callback {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  using enum WidgetState;
  static constexpr int32_t FRAME_COUNT = 4;

  explicit Button(Abstract *description);
  Button(int32_t x, int32_t y, Surface *image, void *context,
         Function function);

  void setFrame(int32_t index) override;
  bool containsPoint(int32_t px, int32_t py) override;
  void setImage(Surface *surface) override;
  virtual void setEnabled(bool value);
  virtual void setState(int32_t value);

  void onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) override;
  bool onLeftButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                        bool doubleClick) override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  int32_t getState() const { return state; }
  bool isEnabled() const { return enabled; }

  std::string clickSound;
  std::string disabledSound;
  std::string overSound;
  std::string soundSection;
  HitMask hitMask;

protected:
  // Cuts the image (or, without one, the sprite's own box) into frames
  // stacked downwards; `divide` makes the height one frame's.
  void layOutFrames(int32_t count, bool divide);

  int32_t state = STATE_NORMAL;
  bool enabled = true;
};
