#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/ControllerListener.h"

#include <cstdint>
#include <string>

// The HUD clock of the working day: it counts the shift time against the
// shift's length, shows it by a hand of 24 positions and a plate that grows
// opaque, opens the late-shift hint once and posts MSG_SHIFT_OVER when the
// shift is used up. It stands until MSG_START_DAY.
class DayClock : public Sprite, public ControllerListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // The shift of the tutorial's first day, which only its steps advance.
  static constexpr int32_t NO_SHIFT_TIME = -1;
  static constexpr int32_t HAND_FRAMES = 24;
  // Shown once, when this much of the shift is over.
  static constexpr int32_t LATE_SHIFT_HINT = 105;
  static constexpr float LATE_SHIFT_SHARE = 0.9f;
  static constexpr int32_t REFRESH_INTERVAL_MILLISECONDS = 1000;

  DayClock(int32_t x, int32_t y, int32_t shiftDuration);

  void update(int32_t elapsedMilliseconds) override;
  // Shows the share of the shift used so far.
  void refresh();

  Sprite *getHand() const { return hand.get(); }
  Sprite *getPlate() const { return plate.get(); }

  int32_t shiftDuration;
  int32_t elapsed = 0;
  int32_t lastRefresh = 0;
  int32_t handX = 0;
  int32_t handY = 0;
  // From 0 to 1; read instead of elapsed when the shift has no time.
  float shiftProgress = 0.0f;
  bool hintShown = false;

private:
  static bool onStartDay(ControllerListener *listener,
                         ControllerListener *sender, std::string senderName);
  static bool onSuspend(ControllerListener *listener,
                        ControllerListener *sender, std::string senderName);

  RefPtr<Sprite> hand;
  RefPtr<Sprite> plate;
};
