#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/RestaurantObject.h"

#include <cstdint>

// The register where the counter customers pay. A click sends the worker to
// it; it glows while the pointer rests on it and while that errand waits.
class Register : public RestaurantObject {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t GLOW_FADE_MILLISECONDS = 500;

  Register();

  // Taken unless blocked, whether or not an errand was queued.
  bool onClick() override;
  void update(int32_t elapsedMilliseconds) override;
  // On holds the glow lit whatever the pointer does; off releases the hold.
  // Either way the glow fades from where it stands.
  void fadeGlow(bool on);
  // count coins drop into the drawer, one after the other.
  void spinCoin(int32_t count);

  // The pointer was over the register at the last update.
  bool hovered = false;
  // Set by the kitchen while clicks are to be ignored.
  bool blocked = false;
  // The glow is held lit for a queued register errand.
  bool taskQueued = false;
  RefPtr<Sprite> glow;

private:
  void fadeGlowTo(int32_t alpha);
};
