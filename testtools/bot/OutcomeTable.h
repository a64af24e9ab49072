#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// How a played day ended for the bot.
enum class DayResult {
  Won,
  Lost,
  // The game went back to the map without a day's end (the tutorial).
  BackOnMap,
  // The day did not end within its shift and the slack after it.
  TimedOut,
  // The game did not start.
  NotStarted,
};

const char *dayResultName(DayResult result);

struct DayOutcome {
  std::string level;
  uint32_t seed = 0;
  int32_t day = 0;
  std::string player;
  int32_t target = 0;
  int32_t earned = 0;
  int32_t served = 0;
  int32_t leftAngry = 0;
  DayResult result = DayResult::NotStarted;
};

// The days the bot played, per level, seed and day, with each player's
// figures side by side when several played the same day.
class OutcomeTable {
public:
  void add(const DayOutcome &outcome) { outcomes.push_back(outcome); }
  const std::vector<DayOutcome> &rows() const { return outcomes; }
  void print(std::FILE *out) const;

private:
  std::vector<DayOutcome> outcomes;
};
