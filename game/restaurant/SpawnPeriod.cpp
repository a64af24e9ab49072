/*
 * Turns frequencies into weighted choices: computeDrawRanges gives each composition a half-open
 * range, and a lookup scans for the range holding the draw. The ranges are stored, so they must be
 * computed after the lists are filled and again after a change. Frequencies 3, 0 and 2 give [0,
 * 3), [3, 3) and [3, 5) with a total of 5: draw 3 picks the third, and draw 5 picks none.
 */
#include "game/restaurant/SpawnPeriod.h"

#include <algorithm>
#include <limits>

namespace {

// The ranges of one list; the sum is held at the largest int32, so that
// frequencies a level file made huge cannot overflow it.
template <typename Composition>
int32_t layOutRanges(std::vector<Composition> &compositions) {
  int64_t sum = 0;
  for (Composition &composition : compositions) {
    composition.lo = static_cast<int32_t>(sum);
    // Added in 64 bits, so the sum cannot overflow before it is clamped.
    sum = std::clamp<int64_t>(sum + composition.frequency,
                              std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max());
    composition.hi = static_cast<int32_t>(sum);
  }
  return static_cast<int32_t>(sum);
}

template <typename Composition>
const Composition *coveringDraw(const std::vector<Composition> &compositions,
                                int32_t draw) {
  auto found =
      std::find_if(compositions.begin(), compositions.end(),
                   [draw](const Composition &composition) {
                     return composition.lo <= draw && draw < composition.hi;
                   });
  return found != compositions.end() ? &*found : nullptr;
}

} // namespace

void SpawnPeriod::computeDrawRanges() {
  groupFrequencyTotal = layOutRanges(groupCompositions);
  counterFrequencyTotal = layOutRanges(counterCompositions);
}

const GroupComposition *SpawnPeriod::groupForDraw(int32_t draw) const {
  return coveringDraw(groupCompositions, draw);
}

const CounterComposition *SpawnPeriod::counterForDraw(int32_t draw) const {
  return coveringDraw(counterCompositions, draw);
}
