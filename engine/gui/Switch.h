#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Callback.h"
#include "engine/gui/HitMask.h"
#include "engine/gui/WidgetState.h"
#include "engine/platform/InputListener.h"

#include <cstdint>
#include <string>
#include <vector>

class Abstract;

// A check box, or a radio button when it has a group id. Eight frames are
// stacked in its image: normal, over, pressed and disabled, unchecked and
// then checked. Every live switch is listed program-wide, so a group joins
// switches across dialogs and scenes.
class Switch : public Sprite, public InputListener, public Callback {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  using enum WidgetState;
  static constexpr int32_t CHECKED_FRAMES = 4;
  static constexpr int32_t FRAME_COUNT = 8;
  static constexpr int32_t NO_GROUP = -1;

  explicit Switch(Abstract *description);
  ~Switch() override;

  void setFrame(int32_t index) override;
  // A point on the companion counts as on the switch.
  bool containsPoint(int32_t px, int32_t py) override;
  virtual void setEnabled(bool value);
  // Checking a radio switch unchecks the rest of its group; no callback and
  // no sound.
  virtual void setChecked(bool value);

  void onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) override;
  bool onLeftButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                        bool doubleClick) override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  int32_t getState() const { return state; }
  bool isEnabled() const { return enabled; }
  bool isChecked() const { return checked; }
  static const std::vector<Switch *> &liveSwitches();

  std::string onSound;
  std::string offSound;
  std::string soundSection;
  RefPtr<Sprite> companion;
  HitMask hitMask;
  int32_t groupId = NO_GROUP;

private:
  void setState(int32_t value);
  void layOutFrames();

  int32_t state = STATE_NORMAL;
  bool enabled = true;
  bool checked = false;
};
