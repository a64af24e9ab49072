#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"

#include <cstdint>

class Node;
struct DayCounters;

// The player's lifetime statistics, and the day and money of the
// restaurant being played. The lifetime part is saved in the profile; the
// restaurant part is kept by the maps (RestaurantStats).
class OverallStats : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *NODE_NAME = "overall_stats";

  // The level description's statistics; null without one.
  static OverallStats *instance();

  // Adds a finished day once: `dayAdded` guards against a second call for
  // the same day and is set here. Totals stop at the int32 range, since a
  // profile may start them anywhere. The current player is marked changed.
  void addDay(const DayCounters &day, bool &dayAdded);
  // The lifetime fields; the restaurant's day and money are not saved.
  RefPtr<Node> write() const;
  void read(const Node &node);
  // Day 1 and every figure 0, as for a new player.
  void clear();

  int32_t currentDay = 1;
  int32_t money = 0;
  int32_t customersServedAll = 0;
  int32_t customersLeftAll = 0;
  int32_t coffeeServedAll = 0;
  int32_t moneyEarnedAll = 0;
  // The day's walking frames divided by 10, summed.
  int32_t distanceWalkedAll = 0;
  int32_t trashCleanedAll = 0;
  int32_t ovenBurnedAll = 0;
  int32_t soupSpilledAll = 0;
  int32_t workingDaysDoneAll = 0;
  int32_t tipsEarnedAll = 0;
  int32_t cookiesServedAll = 0;
  int32_t customersServedMax = 0;
  int32_t customersLeftMax = 0;
  int32_t moneyEarnedMax = 0;
  int32_t tipsEarnedMax = 0;
};
