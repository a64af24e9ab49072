#include "game/day/PulseModifier.h"

#include "engine/graphics/Interpolation.h"
#include "engine/graphics/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int32_t SHORTEST_FADE_MS = 50;

uint32_t lengthOf(int32_t milliseconds) {
  return static_cast<uint32_t>(std::max(milliseconds, 0));
}

} // namespace

const TypeRecord PulseModifier::typeRecord{&Modifier::typeRecord};

void PulseModifier::enterNextPhases() {
  // One cycle at most per call: with every length 0 the phases would
  // otherwise turn for ever.
  for (int32_t step = 0; step < PHASE_COUNT && phaseClock >= phaseDuration;
       ++step) {
    phase = (phase + 1) % PHASE_COUNT;
    phaseClock -= phaseDuration;
    const int32_t lengths[PHASE_COUNT] = {holdRest, riseTime, holdOther,
                                          fallTime};
    phaseDuration = lengthOf(lengths[phase]);
  }
}

int32_t PulseModifier::alphaInPhase() const {
  // A fade of no length, or one the clock ran past, shows its end.
  const float clock = static_cast<float>(std::min(phaseClock, phaseDuration));
  const float duration = static_cast<float>(phaseDuration);
  const auto fade = [&](int32_t from, int32_t to) {
    if (phaseDuration == 0) {
      return to;
    }
    return truncated(static_cast<float>(from) +
                     static_cast<float>(to - from) * clock / duration);
  };
  switch (phase) {
  case RISE:
    return fade(restAlpha, otherAlpha);
  case HOLD_OTHER:
    return otherAlpha;
  case FALL:
    return fade(otherAlpha, restAlpha);
  default:
    return restAlpha;
  }
}

void PulseModifier::shortenFades() {
  // From 1 at the start down to 0 at the end of the total time; a phase
  // already running keeps its length.
  const float share =
      static_cast<float>(elapsed) / static_cast<float>(totalTime);
  const float left = 0.5f * std::cos(std::numbers::pi_v<float> * share) + 0.5f;
  riseTime = std::max(SHORTEST_FADE_MS,
                      truncated(static_cast<float>(riseBase) * left));
  fallTime = std::max(SHORTEST_FADE_MS,
                      truncated(static_cast<float>(fallBase) * left));
}

void PulseModifier::apply(int32_t elapsedMilliseconds) {
  Sprite *sprite = targetSprite();
  if (sprite == nullptr) {
    finish();
    return;
  }
  enterNextPhases();
  if (elapsed >= totalTime) {
    alpha = restAlpha;
    sprite->setAlpha(alpha);
    finish();
    return;
  }
  alpha = alphaInPhase();
  sprite->setAlpha(alpha);
  elapsed += elapsedMilliseconds;
  phaseClock += static_cast<uint32_t>(elapsedMilliseconds);
  shortenFades();
}
