#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/ControllerListener.h"

#include <cstdint>
#include <string>

// The small clock over an oven. It counts the baking time down with a
// shrinking bar, then the burn time with a repeating alert, and posts the
// end of each phase to the hub with its listener part as sender; the oven
// that owns it starts the next phase.
class OvenTimer : public Sprite, public ControllerListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Messages of a timer that is gone before they arrive keep this name, so
  // the ovens still know them for a timer's.
  static constexpr const char *NAME = "OVEN_TIMER";
  static constexpr int32_t ALERT_INTERVAL_MILLISECONDS = 1000;

  OvenTimer(int32_t x, int32_t y);
  ~OvenTimer() override;

  std::string getName() const override { return NAME; }

  void startBaking(int32_t durationMilliseconds);
  // The bar is hidden; the alert sounds in the next update and then every
  // time more than a second has gathered.
  void startBurnCountdown(int32_t durationMilliseconds);
  void stop();
  void update(int32_t elapsedMilliseconds) override;

  int32_t getRemaining() const { return remaining; }
  bool isBaking() const { return baking; }
  bool isBurning() const { return burning; }
  Sprite *getFront() const { return front.get(); }

private:
  // The bar loses width from its right end as the baking goes on.
  void clipBar();

  int32_t remaining = 0;
  bool baking = false;
  RefPtr<Sprite> front;
  int32_t bakeDuration = 0;
  int32_t burnDuration = 0;
  bool burning = false;
  int32_t alertTimer = 0;
};
