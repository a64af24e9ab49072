#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The people who may come as one group to a table, and how often.
struct GroupComposition {
  // People type names; the first is the group's head.
  std::vector<std::string> customers;
  int32_t frequency = 0;
  // The size range of the group's order.
  int32_t itemsMin = 0;
  int32_t itemsMax = 0;
  // The draws in [lo, hi) choose this composition.
  int32_t lo = 0;
  int32_t hi = 0;
};

// A people type that may come alone to the counter, and how often.
struct CounterComposition {
  // Level files leave the cap out; nothing limits a type's visits by it.
  static constexpr int32_t UNLIMITED_PER_DAY = 999999;

  std::string typeName;
  int32_t frequency = 0;
  int32_t maxAllowedPerDay = UNLIMITED_PER_DAY;
  int32_t lo = 0;
  int32_t hi = 0;
};

// A stretch of the shift, in percent of it, with its own limits on the
// people in the restaurant and its own mix of who comes.
struct SpawnPeriod {
  int32_t from = 0;
  int32_t to = 0;
  // No counter customer comes while this many single customers are in.
  int32_t maxCounterCustomers = 0;
  // No group comes while this many groups are in.
  int32_t maxGroups = 0;
  std::vector<GroupComposition> groupCompositions;
  std::vector<CounterComposition> counterCompositions;
  int32_t groupFrequencyTotal = 0;
  int32_t counterFrequencyTotal = 0;

  // Lays the compositions' frequencies end to end, in list order, as
  // their draw ranges, and sums them into the totals.
  void computeDrawRanges();
  // The composition whose draw range holds the draw; null when none does.
  const GroupComposition *groupForDraw(int32_t draw) const;
  const CounterComposition *counterForDraw(int32_t draw) const;
};
