/*
 * Checks how a day's counters go into lifetime totals and maxima, and how those are saved and read
 * back. addDay works with a flag owned by the caller: it sets the flag once the day is counted and
 * does nothing when the flag is already set, so a test clears it before each new day. One
 * OverallStats object feeds two saved records, the lifetime one and the restaurant's, and reading
 * either leaves the other's fields alone.
 */
#include "game/day/OverallStats.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/DayCounters.h"
#include "game/day/RestaurantStats.h"
#include "tests/data/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int32_t INT32_MAX_VALUE = std::numeric_limits<int32_t>::max();

// Compared as a whole list, so the order counts too: eleven totals first, then four maxima.
const std::vector<std::string> OVERALL_KEYS = {
    "CustomersServed_all", "CustomersLeft_all",  "CoffeeServed_all",
    "MoneyEarned_all",     "DistanceWalked_all", "TrashCleaned_all",
    "OvenBurned_all",      "SoupSpilled_all",    "WorkingDaysDone_all",
    "TipsEarned_all",      "CookiesServed_all",  "CustomersServed_max",
    "CustomersLeft_max",   "MoneyEarned_max",    "TipsEarned_max"};

std::vector<std::string> childNames(const Node &node) {
  std::vector<std::string> names;
  for (const RefPtr<Abstract> &child : node.children) {
    names.push_back(child->name);
    // A wrong type is reported without stopping, so the caller still gets the full list of names
    // to compare.
    EXPECT_EQ(child->typeName, "Integer") << child->name;
  }
  return names;
}

// Only money, served customers and distance vary; the other counters are fixed, so their totals
// after four days are four times these values, such as 4 * 7 = 28 for the trash.
DayCounters day(int32_t money, int32_t served, int32_t distance) {
  DayCounters counters;
  counters.moneyEarned = money;
  counters.customersServed = served;
  counters.customersLeft = 2;
  counters.coffeeServed = 3;
  counters.distanceWalked = distance;
  counters.trashCleaned = 7;
  counters.ovensBurned = 1;
  counters.soupSpilled = 4;
  counters.tipsEarned = 11;
  counters.cookiesServed = 5;
  return counters;
}

TEST(OverallStatsTest, DaysAddUpAndMaximaTakeOnlyGreaterDays) {
  OverallStats stats;
  struct Step {
    DayCounters day;
    int32_t moneyAll, moneyMax, servedMax, distanceAll, daysDone;
  };
  // Distance is divided by ten for each day and the rest is dropped: 19, 9, 10 and 0 add 1, 0, 1
  // and 0, giving 2. Dividing the sum of 38 would give 3. The money maximum stays at 500 through a
  // lower and an equal day and rises only with 501.
  const std::vector<Step> steps = {
      {day(500, 10, 19), 500, 500, 10, 1, 1},
      {day(300, 12, 9), 800, 500, 12, 1, 2},
      {day(500, 12, 10), 1300, 500, 12, 2, 3},
      {day(501, 3, 0), 1801, 501, 12, 2, 4},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const Step &step = steps[i];
    bool added = false;
    stats.addDay(step.day, added);
    EXPECT_TRUE(added);
    // The flag is still true from the first call, so this one must leave the totals as they are.
    stats.addDay(step.day, added);
    EXPECT_EQ(stats.moneyEarnedAll, step.moneyAll) << "counted once";
    EXPECT_EQ(stats.moneyEarnedMax, step.moneyMax);
    EXPECT_EQ(stats.customersServedMax, step.servedMax);
    EXPECT_EQ(stats.distanceWalkedAll, step.distanceAll);
    EXPECT_EQ(stats.workingDaysDoneAll, step.daysDone);
  }
  EXPECT_EQ(stats.customersServedAll, 37);
  EXPECT_EQ(stats.customersLeftAll, 8);
  EXPECT_EQ(stats.coffeeServedAll, 12);
  EXPECT_EQ(stats.trashCleanedAll, 28);
  EXPECT_EQ(stats.ovenBurnedAll, 4);
  EXPECT_EQ(stats.soupSpilledAll, 16);
  EXPECT_EQ(stats.tipsEarnedAll, 44);
  EXPECT_EQ(stats.cookiesServedAll, 20);
  EXPECT_EQ(stats.customersLeftMax, 2);
  EXPECT_EQ(stats.tipsEarnedMax, 11);
  EXPECT_EQ(stats.currentDay, 1) << "the restaurant's day is the game's";
  EXPECT_EQ(stats.money, 0);
}

TEST(OverallStatsTest, TotalsStopAtTheLargestInt) {
  OverallStats stats;
  stats.moneyEarnedAll = INT32_MAX_VALUE - 10;
  stats.workingDaysDoneAll = INT32_MAX_VALUE;
  // The lower end is held as well: one above the smallest int, plus -5, stops at the smallest.
  // Signed overflow is undefined in C++, so the limit has to be applied without letting the int
  // sum overflow.
  stats.customersLeftAll = std::numeric_limits<int32_t>::min() + 1;
  DayCounters counters = day(500, 1, 0);
  counters.customersLeft = -5;
  bool added = false;
  stats.addDay(counters, added);
  EXPECT_EQ(stats.moneyEarnedAll, INT32_MAX_VALUE);
  EXPECT_EQ(stats.workingDaysDoneAll, INT32_MAX_VALUE);
  EXPECT_EQ(stats.customersLeftAll, std::numeric_limits<int32_t>::min());
}

// A suite name of its own, since GoogleTest does not let TEST and TEST_F share one suite.
class OverallStatsPlayerTest : public UserFolders {};

TEST_F(OverallStatsPlayerTest, AnAddedDayMarksTheCurrentPlayer) {
  OverallStats stats;
  bool added = false;
  // Without a player manager, or without a player, nobody is marked.
  stats.addDay(day(1, 1, 1), added);
  PlayerManager::create();
  added = false;
  stats.addDay(day(1, 1, 1), added);
  PlayerBase *ann = PlayerManager::instance()->addPlayer(
      new CulinaroPlayer(std::string("Ann")));
  // The player must start unmarked, or the check after addDay would prove nothing.
  ASSERT_FALSE(ann->dirty);
  added = false;
  stats.addDay(day(1, 1, 1), added);
  EXPECT_TRUE(ann->dirty);
  ann->dirty = false;
  stats.addDay(day(1, 1, 1), added);
  EXPECT_FALSE(ann->dirty) << "a day already added changes nothing";
  PlayerManager::releaseInstance();
  // Three days were counted, including the two added while there was no player to mark; the fourth
  // call came with its flag set.
  EXPECT_EQ(stats.workingDaysDoneAll, 3);
}

TEST(OverallStatsTest, WritesTheFifteenLifetimeFieldsInOrder) {
  OverallStats stats;
  stats.currentDay = 4;
  stats.money = 900;
  stats.tipsEarnedMax = 17;
  stats.customersServedAll = INT32_MAX_VALUE;
  RefPtr<Node> written = stats.write();
  EXPECT_EQ(written->name, "overall_stats");
  EXPECT_EQ(written->typeName, "OverallStats");
  EXPECT_EQ(childNames(*written), OVERALL_KEYS);

  OverallStats read;
  // Values unlike the writer's 4 and 900, so a field read by mistake would show.
  read.currentDay = 3;
  read.money = 50;
  read.read(*written);
  EXPECT_EQ(read.tipsEarnedMax, 17);
  EXPECT_EQ(read.customersServedAll, INT32_MAX_VALUE);
  EXPECT_EQ(read.currentDay, 3) << "not saved, not read";
  EXPECT_EQ(read.money, 50);
}

TEST(OverallStatsTest, AMissingOrUnreadableKeyReadsZero) {
  OverallStats stats;
  // Preset to 9 so that a zero afterwards proves the field was overwritten and not just skipped.
  stats.tipsEarnedMax = 9;
  stats.moneyEarnedAll = 9;
  RefPtr<Node> node(new Node("overall_stats", "OverallStats"));
  node->add(Value::makeInteger("CookiesServed_all", 6, false));
  node->add(Value::makeString("MoneyEarned_all", "lots", false));
  // Text is read as a number where it can be; this one is too large for an int and ends at the
  // largest, while "lots" gives zero.
  node->add(Value::makeString("SoupSpilled_all", "99999999999", false));
  stats.read(*node);
  EXPECT_EQ(stats.tipsEarnedMax, 0);
  EXPECT_EQ(stats.moneyEarnedAll, 0);
  EXPECT_EQ(stats.cookiesServedAll, 6);
  EXPECT_EQ(stats.soupSpilledAll, INT32_MAX_VALUE);
}

TEST(OverallStatsTest, TheRestaurantRecordHoldsOnlyItsDayAndMoney) {
  OverallStats stats;
  stats.currentDay = 4;
  stats.money = 1250;
  // A lifetime total, set to show that it does not travel with the restaurant's record.
  stats.moneyEarnedAll = 77;
  RefPtr<Node> written = RestaurantStats::write(stats);
  EXPECT_EQ(written->name, "restaurant_stats");
  EXPECT_EQ(written->typeName, "RestaurantStats");
  EXPECT_EQ(childNames(*written),
            (std::vector<std::string>{"restaurant_current_day",
                                      "restaurant_money_earned"}));

  OverallStats continued;
  RestaurantStats::read(*written, continued);
  EXPECT_EQ(continued.currentDay, 4);
  EXPECT_EQ(continued.money, 1250);
  EXPECT_EQ(continued.moneyEarnedAll, 0);
  // The 4 and 1250 from the previous read must not survive a node that supplies neither value.
  RestaurantStats::read(DUMMY_NODE, continued);
  EXPECT_EQ(continued.currentDay, 0);
  EXPECT_EQ(continued.money, 0);
}

} // namespace
