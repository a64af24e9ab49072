#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/ControllerListener.h"

#include <cstdint>

// The reputation gauge of a scenario game: four stages, one more for each
// customer who leaves angry. After each step it blinks between the new and
// the previous stage under a pulsing glow; settled on its last stage it
// posts MSG_REPUTATION_END.
class ReputationMeter : public Sprite, public ControllerListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t STAGE_COUNT = 4;
  static constexpr int32_t LAST_STAGE = STAGE_COUNT - 1;
  static constexpr int32_t BLINK_STEPS = 7;
  static constexpr int32_t BLINK_STEP_MILLISECONDS = 500;

  ReputationMeter(int32_t x, int32_t y);

  // One more customer left angry.
  void addAngryCustomer();
  void update(int32_t elapsedMilliseconds) override;

  Sprite *getGlow() const { return glow.get(); }

  int32_t blinkSteps = 0;
  int32_t stepTimer = BLINK_STEP_MILLISECONDS;
  // Angry customers counted, at most LAST_STAGE; the frame shown at rest.
  int32_t stage = 0;

private:
  RefPtr<Sprite> glow;
};
