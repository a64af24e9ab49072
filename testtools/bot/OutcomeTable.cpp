/*
 * Names the ways a day can end and prints the collected days as an aligned text table. Printing
 * sorts pointers to the rows, so the stored order stays as it was, and each line's result goes
 * through dayResultName.
 */
#include "testtools/bot/OutcomeTable.h"

#include <algorithm>
#include <tuple>

const char *dayResultName(DayResult result) {
  switch (result) {
  case DayResult::Won:
    return "won";
  case DayResult::Lost:
    return "lost";
  case DayResult::BackOnMap:
    return "map";
  case DayResult::TimedOut:
    return "timeout";
  case DayResult::NotStarted:
    return "not started";
  }
  return "?";
}

void OutcomeTable::print(std::FILE *out) const {
  std::vector<const DayOutcome *> sorted;
  for (const DayOutcome &outcome : outcomes) {
    sorted.push_back(&outcome);
  }
  // The tuple holds references into the row, so comparing copies no strings. Level decides first,
  // then seed, then day: level A with seed 2 comes before level B with seed 1.
  auto key = [](const DayOutcome *outcome) {
    return std::tie(outcome->level, outcome->seed, outcome->day);
  };
  // Stability keeps rows of the same day in the order they were added.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const DayOutcome *a, const DayOutcome *b) {
                     return key(a) < key(b);
                   });
  std::fprintf(out, "%-12s %6s %3s | %-10s %7s %7s %6s %5s %-11s\n", "level",
               "seed", "day", "player", "target", "earned", "served", "angry",
               "result");
  const DayOutcome *previous = nullptr;
  for (const DayOutcome *outcome : sorted) {
    // A second player's line of the same day leaves the day's key blank.
    if (previous != nullptr && key(previous) == key(outcome)) {
      std::fprintf(out, "%-12s %6s %3s |", "", "", "");
    } else {
      std::fprintf(out, "%-12s %6u %3d |", outcome->level.c_str(),
                   outcome->seed, outcome->day);
    }
    std::fprintf(out, " %-10s %7d %7d %6d %5d %-11s\n", outcome->player.c_str(),
                 outcome->target, outcome->earned, outcome->served,
                 outcome->leftAngry, dayResultName(outcome->result));
    previous = outcome;
  }
}
