#pragma once

#include "engine/graphics/Modifier.h"

#include <cstdint>

// Blinks the target sprite between a rest and another alpha through four
// phases (hold at rest, rise, hold at the other, fall), with fades that
// shorten from their starting lengths towards 50 ms as the total time runs
// out; then it leaves the rest alpha and finishes.
class PulseModifier : public Modifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  enum Phase : int32_t { HOLD_REST = 0, RISE = 1, HOLD_OTHER = 2, FALL = 3 };
  static constexpr int32_t PHASE_COUNT = 4;

  PulseModifier(int32_t restAlpha, int32_t otherAlpha, int32_t riseTime,
                int32_t fallTime, int32_t holdOther, int32_t holdRest,
                int32_t totalTime)
      : restAlpha(restAlpha), alpha(restAlpha), otherAlpha(otherAlpha),
        riseBase(riseTime), fallBase(fallTime), riseTime(riseTime),
        fallTime(fallTime), holdOther(holdOther), holdRest(holdRest),
        totalTime(totalTime) {}

  void apply(int32_t elapsedMilliseconds) override;

  uint32_t phaseClock = 0;
  uint32_t phaseDuration = 0;
  int32_t phase = HOLD_REST;
  int32_t restAlpha;
  int32_t alpha;
  int32_t otherAlpha;
  int32_t riseBase;
  int32_t fallBase;
  int32_t riseTime;
  int32_t fallTime;
  int32_t holdOther;
  int32_t holdRest;
  int32_t totalTime;
  int32_t elapsed = 0;

private:
  void enterNextPhases();
  int32_t alphaInPhase() const;
  void shortenFades();
};
