/*
 * Moves the clock through the phases, derives one alpha from the phase it lands in, shows that,
 * and adds the frame's time last, for the next call to use.
 */
#include "engine/graphics/AlphaPulseModifier.h"

#include "engine/graphics/Interpolation.h"

const TypeRecord AlphaPulseModifier::typeRecord{&Modifier::typeRecord};

uint32_t AlphaPulseModifier::durationOf(uint32_t which) const {
  switch (which) {
  case HOLD_LOW:
    return holdLowTime;
  case RISE:
    return riseTime;
  case HOLD_HIGH:
    return holdHighTime;
  default:
    return fallTime;
  }
}

int32_t AlphaPulseModifier::alphaInPhase() const {
  // The loop in apply() leaves clock below phaseDuration, so the divisor is not zero here.
  float share = static_cast<float>(clock) / static_cast<float>(phaseDuration);
  switch (phase) {
  case RISE:
    return truncated(static_cast<float>(lowAlpha) +
                     static_cast<float>(highAlpha - lowAlpha) * share);
  case HOLD_HIGH:
    return highAlpha;
  case FALL:
    return truncated(static_cast<float>(highAlpha) +
                     static_cast<float>(lowAlpha - highAlpha) * share);
  default:
    return lowAlpha;
  }
}

void AlphaPulseModifier::show() {
  if (!sprites.empty()) {
    for (const RefPtr<Sprite> &sprite : sprites) {
      sprite->setAlpha(currentAlpha);
    }
  } else if (Sprite *sprite = targetSprite()) {
    sprite->setAlpha(currentAlpha);
  }
}

void AlphaPulseModifier::apply(int32_t elapsedMilliseconds) {
  if (sprites.empty() && targetSprite() == nullptr) {
    finish();
    return;
  }
  // With no time in any phase the phase loop below would never end.
  if (riseTime == 0 && fallTime == 0 && holdHighTime == 0 && holdLowTime == 0) {
    currentAlpha = lowAlpha;
    finish();
    show();
    return;
  }
  // phaseDuration starts at 0, so the first call leaves the initial hold-low at once and goes on
  // to the rise. Leftover time carries over: clock 130 in a rise of 100 enters a high hold of 50
  // at clock 30.
  while (clock >= phaseDuration) {
    phase = (phase + 1) % PHASE_COUNT;
    clock -= phaseDuration;
    phaseDuration = durationOf(phase);
    if (phase == HOLD_LOW) {
      ++cycles;
    }
  }
  if (maxCycles > 0 && cycles >= maxCycles) {
    currentAlpha = lowAlpha;
    finish();
  } else {
    currentAlpha = alphaInPhase();
  }
  show();
  clock += static_cast<uint32_t>(elapsedMilliseconds);
}
