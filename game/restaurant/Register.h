#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/RestaurantObject.h"

// The register where the counter customers pay.
class Register : public RestaurantObject {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t GLOW_FADE_MILLISECONDS = 500;

  Register();
  // Fades the glow that shows a queued register task out.
  void fadeGlow();

  bool taskQueued = false;
  RefPtr<Sprite> glow;
};
