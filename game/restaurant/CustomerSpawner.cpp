/*
 * Lets customers into the restaurant as the shift goes on. Loading a level turns its default
 * compositions and the day's entry into a list of periods, each with its own limits and
 * candidates. Every frame, update turns the day clock into a percentage, picks the period in force
 * and runs the countdown, which at 0 or below tries either a group or a counter customer. The
 * description must be loaded and the clock set before anyone can come. The current period is a
 * pointer into the period list, so the two have to be replaced together.
 */
#include "game/restaurant/CustomerSpawner.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "game/day/GameFlow.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/MessageId.h"

#include <algorithm>
#include <cmath>
#include <limits>

const TypeRecord CustomerSpawner::typeRecord{&ControllerListener::typeRecord};

namespace {

RefPtr<CustomerSpawner> customerSpawner;

constexpr size_t LOGIC_LAYER = 0;

constexpr const char *DEFAULT_COMPOSITION = "default_customer_composition";
constexpr const char *ADDITIONAL_COMPOSITION =
    "additional_customer_composition";
constexpr const char *COUNTER_COMPOSITIONS = "customers_eat_out";
constexpr const char *GROUP_COMPOSITIONS = "customers_eat_in";
constexpr const char *FREQUENCY = "frequency";
constexpr const char *MAX_ALLOWED_PER_DAY = "maxallowed_per_day";
constexpr const char *GROUP_MEMBERS = "customers";
constexpr const char *ITEMS_MIN = "items_min";
constexpr const char *ITEMS_MAX = "items_max";
constexpr const char *GROUPS_COUNTER_RATIO = "groups_counter_ratio";
constexpr const char *START_DELAY = "people_come_in_start_delay";
constexpr const char *DAYS_DESCRIPTIONS = "daysDescriptions";
constexpr const char *DAY_NUMBER = "number";
constexpr const char *DAY_RATE = "rate";
constexpr const char *SPAWN_PERIODS = "SpawnPeriods";
constexpr const char *PERIOD_START = "when";
constexpr const char *MAX_COUNTER_CUSTOMERS = "maxCounterCustomers";
constexpr const char *MAX_GROUPS = "maxGroups";

constexpr const char *STANDARD_SPAWN_RATE = "STANDARD_SPAWN_RATE";

// A day description numbered so belongs to every day.
constexpr int32_t EVERY_DAY = -1;
constexpr int32_t WHOLE_SHIFT = 100;
// From here on nobody comes and the day ends once the restaurant is empty.
constexpr int32_t CLOSING_PERCENT = 99;
constexpr int32_t RATIO_DRAW_RANGE = 100;
constexpr float CHEAT_RATE_FACTOR = 0.5f;
constexpr int32_t CHEAT_LIMIT_FACTOR = 2;

// A draw in [0, n); 0 when n is 0 or less.
int32_t draw(int32_t n) {
  Random *random = Random::instance();
  if (n <= 0 || random == nullptr) {
    return 0;
  }
  // The unsigned cast keeps the remainder from going negative: a generator result of -1 becomes
  // 4294967295, which modulo 100 is 95.
  return static_cast<int32_t>(static_cast<uint32_t>(random->nextInt()) %
                              static_cast<uint32_t>(n));
}

// Level files are user data: numbers beyond int32 are held at its ends.
int32_t truncateToInt32(float value) {
  constexpr float LOWEST =
      static_cast<float>(std::numeric_limits<int32_t>::min());
  // The largest float below 2^31.
  constexpr float HIGHEST = 2147483520.0f;
  if (std::isnan(value)) {
    return 0;
  }
  // Converting a float outside the int32 range is undefined, so the clamp comes first. The cast
  // drops the fraction: 98.9 becomes 98.
  return static_cast<int32_t>(std::clamp(value, LOWEST, HIGHEST));
}

int32_t saturatedProduct(int32_t value, int32_t factor) {
  return static_cast<int32_t>(std::clamp<int64_t>(
      static_cast<int64_t>(value) * factor, std::numeric_limits<int32_t>::min(),
      std::numeric_limits<int32_t>::max()));
}

int32_t integerOf(const Node &node, const char *key) {
  return node.findValue(key).toInt();
}

// A decimal that is no finite number reads 0, one beyond float is held at
// its ends.
float rateOf(const Node &day) {
  double value = day.findValue(DAY_RATE).toDouble();
  if (!std::isfinite(value)) {
    return 0.0f;
  }
  constexpr double LARGEST_FLOAT = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -LARGEST_FLOAT, LARGEST_FLOAT));
}

// Appends without clearing, so that a period can start from a copy of the defaults and add its own
// entries behind them.
void readCounterCompositions(const Node &composition,
                             std::vector<CounterComposition> &into) {
  for (const RefPtr<Abstract> &item :
       composition.findVector(COUNTER_COMPOSITIONS).children) {
    const Node &entry = asNode(item.get());
    CounterComposition counter;
    counter.typeName = item->name;
    counter.frequency = integerOf(entry, FREQUENCY);
    // Reading a missing key would overwrite the default that CounterComposition brings along, so
    // the limit is set just when the file gives one.
    if (entry.contains(MAX_ALLOWED_PER_DAY)) {
      counter.maxAllowedPerDay = integerOf(entry, MAX_ALLOWED_PER_DAY);
    }
    into.push_back(counter);
  }
}

void readGroupCompositions(const Node &composition,
                           std::vector<GroupComposition> &into) {
  for (const RefPtr<Abstract> &item :
       composition.findVector(GROUP_COMPOSITIONS).children) {
    const Node &entry = asNode(item.get());
    GroupComposition group;
    for (const RefPtr<Abstract> &member :
         entry.findVector(GROUP_MEMBERS).children) {
      group.customers.push_back(member->name);
    }
    group.frequency = integerOf(entry, FREQUENCY);
    group.itemsMin = integerOf(entry, ITEMS_MIN);
    group.itemsMax = integerOf(entry, ITEMS_MAX);
    into.push_back(group);
  }
}

// The last entry for the day or for every day; null when there is none.
const Node *dayEntryFor(const Node &level, int32_t day) {
  const Node *found = nullptr;
  for (const RefPtr<Abstract> &item :
       level.findVector(DAYS_DESCRIPTIONS).children) {
    const Node &entry = asNode(item.get());
    int32_t number = integerOf(entry, DAY_NUMBER);
    // A later match replaces an earlier one whichever kind it is: on day 3 an entry for every day
    // that follows the entry numbered 3 wins, so specific days belong behind the general one.
    if (number == day || number == EVERY_DAY) {
      found = &entry;
    }
  }
  return found;
}

} // namespace

void CustomerSpawner::create() {
  customerSpawner = new CustomerSpawner();
  GameFlow *flow = GameFlow::instance();
  if (flow != nullptr && flow->layers[LOGIC_LAYER]) {
    GameNode::appendChild(flow->layers[LOGIC_LAYER].get(),
                          customerSpawner.get());
  }
}

CustomerSpawner *CustomerSpawner::instance() { return customerSpawner.get(); }

void CustomerSpawner::releaseInstance() {
  if (customerSpawner) {
    // Has to come before the pointer is cleared, as the node is reached through it.
    customerSpawner->setRemoveRequested(true);
  }
  customerSpawner = nullptr;
}

// ---- the day's description ----------------------------------------------

void CustomerSpawner::loadSpawnDescription(Node &level, int32_t day) {
  // The current period points into this list and would dangle after the clearing, so it is reset
  // along with it; update looks up a new one.
  periods.clear();
  currentPeriod = nullptr;
  rate = DEFAULT_RATE;
  groupsCounterRatio = DEFAULT_GROUPS_COUNTER_RATIO;

  const Node &defaults = level.findNode(DEFAULT_COMPOSITION);
  std::vector<CounterComposition> defaultCounters;
  std::vector<GroupComposition> defaultGroups;
  readCounterCompositions(defaults, defaultCounters);
  readGroupCompositions(defaults, defaultGroups);

  groupsCounterRatio = integerOf(level, GROUPS_COUNTER_RATIO);
  countdown = integerOf(level, START_DELAY);

  const Node *dayEntry = dayEntryFor(level, day);
  // Without an entry for the day the period list stays empty and nobody comes, but the day can
  // still finish, since closing depends on the clock and not on the periods.
  if (dayEntry == nullptr) {
    return;
  }
  rate = rateOf(*dayEntry);
  for (const RefPtr<Abstract> &item :
       dayEntry->findVector(SPAWN_PERIODS).children) {
    const Node &entry = asNode(item.get());
    SpawnPeriod period;
    period.from = integerOf(entry, PERIOD_START);
    period.maxCounterCustomers = integerOf(entry, MAX_COUNTER_CUSTOMERS);
    period.maxGroups = integerOf(entry, MAX_GROUPS);
    const Node &additional = entry.findNode(ADDITIONAL_COMPOSITION);
    // Each period gets its own copy of the defaults with its additions behind them. A period can
    // thus add candidates but not remove any, and a type named in both lists has two entries.
    period.groupCompositions = defaultGroups;
    readGroupCompositions(additional, period.groupCompositions);
    period.counterCompositions = defaultCounters;
    readCounterCompositions(additional, period.counterCompositions);
    periods.push_back(std::move(period));
  }
  // A period ends where the next one starts, so the ends are filled in from the back: starts of 0,
  // 30 and 70 get ends of 30, 70 and 100. This needs the file to list the periods by rising start;
  // with 70 ahead of 30 the first would run from 70 to 30 and hold no percent.
  int32_t nextFrom = WHOLE_SHIFT;
  for (auto period = periods.rbegin(); period != periods.rend(); ++period) {
    period->to = nextFrom;
    nextFrom = period->from;
  }
  for (SpawnPeriod &period : periods) {
    period.computeDrawRanges();
  }
}

// ---- every frame ---------------------------------------------------------

float CustomerSpawner::shiftPercent() const {
  // Without a shift time the clock's progress is taken as a fraction, so 0.25 gives 25. Otherwise
  // the share comes from the times: 90000 of 360000 also gives 25.
  if (dayClock->shiftDuration == DayClock::NO_SHIFT_TIME) {
    return WHOLE_SHIFT * dayClock->shiftProgress;
  }
  // A shift of no length is over from its start.
  if (dayClock->shiftDuration == 0) {
    return WHOLE_SHIFT;
  }
  return WHOLE_SHIFT * (static_cast<float>(dayClock->elapsed) /
                        static_cast<float>(dayClock->shiftDuration));
}

// The start belongs to a period and the end does not, so with periods 0 to 30 and 30 to 70 the
// percent 30 falls into the second. Before the first start the result is null.
SpawnPeriod *CustomerSpawner::periodAt(int32_t percent) {
  for (auto period = periods.rbegin(); period != periods.rend(); ++period) {
    if (period->from <= percent && percent < period->to) {
      return &*period;
    }
  }
  return nullptr;
}

bool CustomerSpawner::restaurantEmpty() const {
  CustomerManager *manager = CustomerManager::instance();
  // A missing manager counts as empty, so that the day can still end. Both lists are needed
  // because group members are not among the customers.
  return manager == nullptr ||
         (manager->customers.empty() && manager->groups.empty());
}

void CustomerSpawner::update(int32_t elapsedMilliseconds) {
  if (!dayClock) {
    return;
  }
  const float exactPercent = shiftPercent();
  const int32_t percent = truncateToInt32(exactPercent);
  if (percent >= CLOSING_PERCENT) {
    // Posted every frame while it holds; the game flow acts on it once.
    if (restaurantEmpty()) {
      postMessage(MSG_DAY_FINISHED, this);
    }
    return;
  }
  // The exact value decides when to look again, the truncated one where: at 30.2 a period ending
  // at 30 is left, and percent 30 lies in the one starting there. Comparing the truncated value
  // instead would keep the old period until 31. While no period fits, the search is repeated each
  // frame.
  if (currentPeriod == nullptr ||
      exactPercent > static_cast<float>(currentPeriod->to)) {
    currentPeriod = periodAt(percent);
  }
  countDown(elapsedMilliseconds);
}

void CustomerSpawner::countDown(int32_t elapsedMilliseconds) {
  // Held at the lowest int32 while nobody can come for a long time.
  countdown = static_cast<int32_t>(
      std::max<int64_t>(static_cast<int64_t>(countdown) - elapsedMilliseconds,
                        std::numeric_limits<int32_t>::min()));
  // The countdown also runs while no period is in force, so a party may come in the very frame in
  // which a period starts.
  if (countdown > 0 || currentPeriod == nullptr) {
    return;
  }
  // The draw runs from 0 to 99 and equality counts for the group: a ratio of 50 sends 51 of the
  // 100 values there, and a ratio of 0 still sends one.
  const bool came = draw(RATIO_DRAW_RANGE) <= groupsCounterRatio
                        ? spawnGroup()
                        : spawnCounterCustomer();
  // Without a party the next frame draws again, so a kind at its maximum
  // lets the other kind come sooner.
  if (came) {
    const int32_t standardRate =
        Properties::instance() != nullptr
            ? Properties::instance()->getInteger(STANDARD_SPAWN_RATE)
            : 0;
    // The new wait replaces the countdown, so time overrun below 0 is not carried over. A standard
    // rate of 4000 with a rate of 0.5 gives 2000 ms.
    countdown = truncateToInt32(rate * static_cast<float>(standardRate));
  }
}

bool CustomerSpawner::spawnGroup() {
  CustomerManager *manager = CustomerManager::instance();
  // The size is compared as a signed 64-bit number, so a maximum of 0 or below admits no group;
  // compared unsigned, a negative maximum would act as a huge one.
  if (manager == nullptr || currentPeriod == nullptr ||
      static_cast<int64_t>(manager->groups.size()) >=
          currentPeriod->maxGroups) {
    return false;
  }
  const GroupComposition *composition =
      currentPeriod->groupForDraw(draw(currentPeriod->groupFrequencyTotal));
  // A group without members would never leave, and the day never end.
  if (composition == nullptr || composition->customers.empty()) {
    return false;
  }
  Kitchen *kitchen = Kitchen::instance();
  const auto size = static_cast<int32_t>(composition->customers.size());
  // The table is looked for before anything is made, so a full restaurant turns the group away
  // without creating its members.
  if (kitchen == nullptr ||
      kitchen->findTableForGroup(size, false) == nullptr) {
    return false;
  }
  // When no member could be made the result is false, which leaves the countdown run out and
  // brings a new draw in the next frame.
  return manager->addGroup(composition->customers, composition->itemsMin,
                           composition->itemsMax) != nullptr;
}

bool CustomerSpawner::spawnCounterCustomer() {
  CustomerManager *manager = CustomerManager::instance();
  if (manager == nullptr || currentPeriod == nullptr ||
      static_cast<int64_t>(manager->customers.size()) >=
          currentPeriod->maxCounterCustomers) {
    return false;
  }
  const CounterComposition *composition =
      currentPeriod->counterForDraw(draw(currentPeriod->counterFrequencyTotal));
  if (composition == nullptr) {
    return false;
  }
  // A type the people descriptions cannot make still used up the turn.
  manager->addCustomer(composition->typeName, false);
  return true;
}

void CustomerSpawner::cheatMorePeople() {
  // The running countdown is left as it is; the shorter wait starts with the next party. The rate
  // stays changed until a description is loaded, while the doubled limits belong to the current
  // period and the following ones keep theirs. Repeated calls add up: 1.0 becomes 0.5, then 0.25.
  rate *= CHEAT_RATE_FACTOR;
  if (currentPeriod != nullptr) {
    currentPeriod->maxCounterCustomers = saturatedProduct(
        currentPeriod->maxCounterCustomers, CHEAT_LIMIT_FACTOR);
    currentPeriod->maxGroups =
        saturatedProduct(currentPeriod->maxGroups, CHEAT_LIMIT_FACTOR);
  }
}
