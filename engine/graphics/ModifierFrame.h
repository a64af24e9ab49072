#pragma once

#include "engine/graphics/Modifier.h"

#include <cstdint>

class Abstract;

// Steps a sprite's animation one frame per delay. It finishes one delay
// after the last frame was reached for the last time: a loop count of -1
// never finishes, 0 and 1 both play to the last frame once.
class ModifierFrame : public Modifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t ENDLESS = -1;
  static constexpr int32_t DEFAULT_DELAY = 100;

  ModifierFrame() = default;
  // Reads "loopcount" and "delay" (ms per frame).
  explicit ModifierFrame(Abstract *description);

  void apply(int32_t elapsedMilliseconds) override;

  int32_t loopCount = ENDLESS;
  int32_t delay = DEFAULT_DELAY;
  int32_t clock = 0;
  bool atLastFrame = false;
};
