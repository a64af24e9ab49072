/*
 * Adds finished days to lifetime totals and single-day records, and moves those figures to and
 * from a saved node. Writing and reading walk the same table of keys and members, so they agree on
 * which key belongs to which field. The current day and the money are not in that table: reading
 * leaves them as they were, while clearing resets them too.
 */
#include "game/day/OverallStats.h"

#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "game/day/DayCounters.h"
#include "game/day/LevelDescription.h"

#include <algorithm>
#include <array>
#include <limits>

const TypeRecord OverallStats::typeRecord{&RefCounted::typeRecord};

namespace {

constexpr const char *NODE_TYPE = "OverallStats";
// A day's walking frames per unit of the lifetime distance.
constexpr int32_t FRAMES_PER_DISTANCE = 10;

// Ties a saved key to its member; a new lifetime field is neither written nor read until it has a
// row in the table below.
struct SavedField {
  const char *key;
  int32_t OverallStats::*field;
};

// The saved fields in the order the profile holds them.
constexpr std::array<SavedField, 15> SAVED_FIELDS = {{
    {"CustomersServed_all", &OverallStats::customersServedAll},
    {"CustomersLeft_all", &OverallStats::customersLeftAll},
    {"CoffeeServed_all", &OverallStats::coffeeServedAll},
    {"MoneyEarned_all", &OverallStats::moneyEarnedAll},
    {"DistanceWalked_all", &OverallStats::distanceWalkedAll},
    {"TrashCleaned_all", &OverallStats::trashCleanedAll},
    {"OvenBurned_all", &OverallStats::ovenBurnedAll},
    {"SoupSpilled_all", &OverallStats::soupSpilledAll},
    {"WorkingDaysDone_all", &OverallStats::workingDaysDoneAll},
    {"TipsEarned_all", &OverallStats::tipsEarnedAll},
    {"CookiesServed_all", &OverallStats::cookiesServedAll},
    {"CustomersServed_max", &OverallStats::customersServedMax},
    {"CustomersLeft_max", &OverallStats::customersLeftMax},
    {"MoneyEarned_max", &OverallStats::moneyEarnedMax},
    {"TipsEarned_max", &OverallStats::tipsEarnedMax},
}};

void addSaturating(int32_t &total, int32_t amount) {
  // The sum is made in 64 bits so that it cannot overflow before the clamp: 2147483600 plus 100
  // ends at 2147483647.
  int64_t sum = int64_t{total} + amount;
  total = static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()));
}

void raiseTo(int32_t &maximum, int32_t value) {
  maximum = std::max(maximum, value);
}

} // namespace

OverallStats *OverallStats::instance() {
  // The pointer adds no reference, so it is good only while something else keeps the statistics
  // alive.
  LevelDescription *level = LevelDescription::instance();
  return level != nullptr ? level->overallStats.get() : nullptr;
}

void OverallStats::addDay(const DayCounters &day, bool &dayAdded) {
  if (dayAdded) {
    return;
  }
  addSaturating(customersServedAll, day.customersServed);
  addSaturating(customersLeftAll, day.customersLeft);
  addSaturating(coffeeServedAll, day.coffeeServed);
  addSaturating(moneyEarnedAll, day.moneyEarned);
  // The division drops the remainder day by day: 1239 frames add 123, and the 9 left over are not
  // carried into the next day.
  addSaturating(distanceWalkedAll, day.distanceWalked / FRAMES_PER_DISTANCE);
  addSaturating(trashCleanedAll, day.trashCleaned);
  addSaturating(ovenBurnedAll, day.ovensBurned);
  addSaturating(soupSpilledAll, day.soupSpilled);
  addSaturating(workingDaysDoneAll, 1);
  addSaturating(tipsEarnedAll, day.tipsEarned);
  addSaturating(cookiesServedAll, day.cookiesServed);
  raiseTo(customersServedMax, day.customersServed);
  raiseTo(customersLeftMax, day.customersLeft);
  raiseTo(moneyEarnedMax, day.moneyEarned);
  raiseTo(tipsEarnedMax, day.tipsEarned);
  dayAdded = true;
  // The day's figures are saved even when nothing else of the player
  // changed.
  PlayerManager::markCurrentChanged();
}

RefPtr<Node> OverallStats::write() const {
  RefPtr<Node> node(new Node(NODE_NAME, NODE_TYPE));
  for (const SavedField &saved : SAVED_FIELDS) {
    node->add(Value::makeInteger(saved.key, this->*saved.field, false));
  }
  return node;
}

void OverallStats::read(const Node &node) {
  for (const SavedField &saved : SAVED_FIELDS) {
    // Replaces the old figure rather than adding to it, so reading into a used object does not mix
    // two profiles' totals.
    this->*saved.field = node.findValue(saved.key).toInt();
  }
}

// The starting values come from the member initialisers in the class, so a new field is reset
// without a change here.
void OverallStats::clear() { *this = OverallStats(); }
