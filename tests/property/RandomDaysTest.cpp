// Whole days of a shipped level, each from its own random seed, with frame
// times and player input drawn from it: whatever the player does, every
// customer leaves in a time the content's tuning bounds, the day ends, and
// the restaurant's bookkeeping holds in every frame.
//
// CULINARO_PROPERTY_DAYS sets the number of days (more than the default for
// a long run); CULINARO_PROPERTY_SEED replays from a day's printed seed.

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/CustomerSpawner.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathWalker.h"
#include "game/restaurant/Staff.h"
#include "testtools/bot/ClickTargets.h"
#include "tests/property/DayRestaurant.h"
#include "testtools/bot/SeedStreams.h"
#include "tests/property/VisitBound.h"
#include "testtools/bot/EveryCustomer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define CULINARO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CULINARO_SANITIZED 1
#endif
#endif

// The sanitizers run the game many times slower.
#ifdef CULINARO_SANITIZED
constexpr int32_t DEFAULT_DAYS = 6;
#else
constexpr int32_t DEFAULT_DAYS = 40;
#endif
constexpr const char *DAYS_VARIABLE = "CULINARO_PROPERTY_DAYS";
constexpr const char *SEED_VARIABLE = "CULINARO_PROPERTY_SEED";

constexpr const char *LEVEL = "SAMPLE";
constexpr GameMode MODE = GameMode::Scenario;
constexpr int32_t SHORTEST_FRAME_MS = 1;
constexpr int32_t LONGEST_FRAME_MS = 100;
constexpr int32_t SCREEN_WIDTH = 800;
constexpr int32_t SCREEN_HEIGHT = 600;
// A position outside this box means a broken computation, not a walk.
constexpr int32_t POSITION_SLACK = 1000;

enum class Hands { NONE, SPARSE, FRANTIC };
const char *handsName(Hands hands) {
  switch (hands) {
  case Hands::NONE:
    return "no input";
  case Hands::SPARSE:
    return "sparse input";
  case Hands::FRANTIC:
    return "frantic input";
  }
  return "";
}

// Notes the day's end as the hub hands it out.
class DayEndListener : public ControllerListener {
public:
  DayEndListener() { subscribe(MSG_DAY_FINISHED, onDayFinished); }
  bool finished = false;

private:
  static bool onDayFinished(ControllerListener *listener, ControllerListener *,
                            std::string) {
    static_cast<DayEndListener *>(listener)->finished = true;
    return false;
  }
};

bool holdsQueuePlaceIn(CustomerState state) {
  return state == CustomerState::Q_ORD_STND ||
         state == CustomerState::Q_ORD_WLK || state == CustomerState::WT_PAY;
}

// A customer giving up its place stands on it until its walk out is under
// way, and lets it go in the walk's next frame.
bool leavingItsPlace(const Customer &customer,
                     const std::set<const Customer *> &walkingOut) {
  return customer.state == CustomerState::WLK_EXIT &&
         walkingOut.count(&customer) == 0;
}

// From this share of the shift on nobody comes any more.
constexpr float CLOSING_PERCENT = 99.0f;
constexpr float WHOLE_SHIFT = 100.0f;

bool spawningOver(const DayClock &clock) {
  return clock.shiftDuration <= 0 ||
         WHOLE_SHIFT * static_cast<float>(clock.elapsed) /
                 static_cast<float>(clock.shiftDuration) >=
             CLOSING_PERCENT;
}

bool finite(double value) { return std::isfinite(value); }

bool onScreenish(int32_t x, int32_t y) {
  return x > -POSITION_SLACK && x < SCREEN_WIDTH + POSITION_SLACK &&
         y > -POSITION_SLACK && y < SCREEN_HEIGHT + POSITION_SLACK;
}

// Who held each order last, to tell where a lost one went.
std::map<const CustomerOrder *, std::string> lastHolders;

// The first broken rule of the restaurant's bookkeeping in this frame, or
// empty.
std::string brokenRule(const std::vector<Customer *> &customers,
                       const std::set<const Customer *> &walkingOut) {
  std::ostringstream out;
  if (RestaurantState::instance()->counters.moneyEarned < 0) {
    out << "money " << RestaurantState::instance()->counters.moneyEarned;
    return out.str();
  }
  std::map<const Customer *, int32_t> places;
  for (const OrderQueues::OrderQueue &queue : OrderQueues::instance()->queues) {
    for (const OrderQueues::QueuePlace &place : queue) {
      if (place.customer != nullptr) {
        ++places[place.customer];
      }
    }
  }
  std::set<const Customer *> present(customers.begin(), customers.end());
  for (const auto &[customer, count] : places) {
    if (present.count(customer) == 0) {
      return "a queue place holds a customer who is gone";
    }
    if (count > 1) {
      out << customer->typeName << " holds " << count << " queue places";
      return out.str();
    }
    if (!holdsQueuePlaceIn(customer->state) &&
        !leavingItsPlace(*customer, walkingOut)) {
      out << customer->typeName << " holds a queue place in state "
          << static_cast<int32_t>(customer->state);
      return out.str();
    }
  }
  std::multiset<const CustomerOrder *> held;
  for (const Customer *customer : customers) {
    if (customer->order) {
      held.insert(customer->order.get());
      std::ostringstream holder;
      holder << "held by " << customer->typeName << " in state "
             << static_cast<int32_t>(customer->state)
             << (customer->inGroup ? " in a group" : "");
      lastHolders[customer->order.get()] = holder.str();
    }
  }
  for (const RefPtr<CustomerGroup> &group :
       CustomerManager::instance()->groups) {
    if (group->order) {
      held.insert(group->order.get());
    }
  }
  std::set<const CustomerOrder *> heldOnce(held.begin(), held.end());
  std::set<const CustomerOrder *> open(OrderList::instance()->orders.begin(),
                                       OrderList::instance()->orders.end());
  if (open != heldOnce) {
    out << open.size() << " open orders, " << heldOnce.size() << " held";
    for (const CustomerOrder *order : open) {
      if (heldOnce.count(order) == 0) {
        out << "; not held: " << order->products.size() << " products, last "
            << lastHolders[order];
      }
    }
    return out.str();
  }
  for (const Customer *customer : customers) {
    if (!finite(customer->walker.progress) || !finite(customer->speed) ||
        !finite(customer->queueStepProgress) ||
        !finite(customer->queueWalkDistance) ||
        !finite(customer->walker.lastStepDistance) ||
        !onScreenish(customer->getX(), customer->getY())) {
      out << customer->typeName << " stands at no number: (" << customer->getX()
          << ", " << customer->getY() << ") progress "
          << customer->walker.progress;
      return out.str();
    }
  }
  for (const RefPtr<Staff> &member : CustomerManager::instance()->staff) {
    if (!finite(member->walker.progress) || !finite(member->speed) ||
        !onScreenish(member->getX(), member->getY())) {
      return "a staff member stands at no number";
    }
  }
  return "";
}

// The player: where the pointer goes and what it releases, drawn from the
// day's input stream.
class RandomPlayer {
public:
  RandomPlayer(DayRestaurant &restaurant, uint64_t seed, Hands hands)
      : restaurant(restaurant), draw(seed), hands(hands) {}

  void act() {
    if (hands == Hands::NONE ||
        (hands == Hands::SPARSE && chance(SPARSE_ACTIONS_PER_FRAME) == 0)) {
      return;
    }
    auto [x, y] = randomClickTarget(draw, BODY_ABOVE_FEET);
    restaurant.move(x, y);
    switch (chance(ACTIONS)) {
    case 0:
      break;
    case 1:
      restaurant.pressLeft(x, y);
      restaurant.releaseLeft(x, y);
      break;
    case 2:
      restaurant.releaseLeft(x, y);
      break;
    default:
      restaurant.pressRight(x, y);
      restaurant.releaseRight(x, y);
      break;
    }
  }

  int32_t frameTime() {
    return std::uniform_int_distribution<int32_t>(SHORTEST_FRAME_MS,
                                                  LONGEST_FRAME_MS)(draw);
  }

private:
  // One frame in so many acts when the input is sparse.
  static constexpr int32_t SPARSE_ACTIONS_PER_FRAME = 40;
  // Move only, left click, left release alone, right click.
  static constexpr int32_t ACTIONS = 4;
  // A customer's picture stands above its feet.
  static constexpr int32_t BODY_ABOVE_FEET = 40;

  int32_t chance(int32_t outOf) {
    return std::uniform_int_distribution<int32_t>(0, outOf - 1)(draw);
  }

  DayRestaurant &restaurant;
  std::mt19937_64 draw;
  Hands hands;
};

class RandomDays : public ::testing::Test {
protected:
  static void SetUpTestSuite() { contentLoaded = DayRestaurant::loadContent(); }
  static void TearDownTestSuite() { DayRestaurant::unloadContent(); }

  // Plays one day from the seed; the first broken rule, or empty.
  std::string playDay(uint64_t seed);

  static bool contentLoaded;
  // The longest counted visit of the days played, against the bound.
  int32_t longestVisit = 0;
  int32_t visitBoundMs = 0;
  // What the days went through.
  int32_t visitsEnded = 0;
  int32_t queuePlaceWaits = 0;
  int32_t served = 0;
  int32_t leftAngry = 0;
};

bool RandomDays::contentLoaded = false;

struct Visit {
  // When it came in, or when its mood last rose: a treat or a good
  // delivery gives it new patience, so a player who keeps handing out
  // treats may keep it waiting as long as the treats last.
  int32_t counted = 0;
  int32_t mood = 0;
  bool waitedForQueuePlace = false;
};

std::string RandomDays::playDay(uint64_t seed) {
  std::mt19937_64 setup(mix(seed, 0));
  srand(static_cast<unsigned>(mix(seed, 1)));
  RefPtr<Document> level(new Document(""));
  EXPECT_TRUE(level->loadFile(levelFileName(MODE, LEVEL)));
  int32_t days = 0;
  for (const RefPtr<Abstract> &item :
       level->findNode(LEVEL).findVector("daysDescriptions").children) {
    days = std::max(days, asNode(item.get()).findValue("number").toInt());
  }
  const int32_t day =
      std::uniform_int_distribution<int32_t>(1, std::max(days, 1))(setup);
  const auto hands =
      static_cast<Hands>(std::uniform_int_distribution<int32_t>(0, 2)(setup));
  const int32_t treatSkill =
      std::uniform_int_distribution<int32_t>(0, 2)(setup);
  const int32_t cleanerSkill =
      std::uniform_int_distribution<int32_t>(0, 1)(setup);
  DayRestaurant restaurant(MODE, LEVEL, day,
                           static_cast<uint32_t>(mix(seed, 2)), treatSkill,
                           cleanerSkill);
  if (!restaurant.isBuilt()) {
    return "the level did not load";
  }
  std::ostringstream what;
  what << "day " << day << ", " << handsName(hands) << ", treat skill "
       << treatSkill << ", cleaner skill " << cleanerSkill;
  what << ": ";
  const int32_t bound = visitBound(restaurant.level());
  visitBoundMs = bound;
  const CustomerSpawner &spawner = *CustomerSpawner::instance();
  const int32_t shift = spawner.dayClock->shiftDuration;
  // Treats may stretch the day, but not for ever.
  const int32_t lastMoment = shift + LONGEST_DAY_IN_BOUNDS * bound;
  DayEndListener dayEnd;
  RandomPlayer player(restaurant, mix(seed, 3), hands);
  std::map<const Customer *, Visit> visits;
  int32_t now = 0;
  // When nobody comes any more: the last party is in and the shift's
  // spawning time is over.
  int32_t spawningStopped = -1;
  int32_t lastMoodRise = 0;
  int64_t frames = 0;
  // Who was walking out at the end of the last frame.
  std::set<const Customer *> walkingOut;
  restaurant.startDay();
  while (!dayEnd.finished) {
    std::ostringstream at;
    at << what.str() << "frame " << frames << " at " << now << " ms: ";
    if (now > lastMoment) {
      return at.str() + "the day did not end";
    }
    player.act();
    const int32_t ms = player.frameTime();
    restaurant.frame(ms);
    now += ms;
    ++frames;
    std::vector<Customer *> customers = everyCustomer();
    std::string broken = brokenRule(customers, walkingOut);
    if (!broken.empty()) {
      return at.str() + broken;
    }
    walkingOut.clear();
    for (const Customer *customer : customers) {
      if (customer->state == CustomerState::WLK_EXIT &&
          customer->walker.walking) {
        walkingOut.insert(customer);
      }
    }
    if (spawningStopped < 0 && spawningOver(*spawner.dayClock)) {
      spawningStopped = now;
    }
    std::set<const Customer *> present(customers.begin(), customers.end());
    for (auto visit = visits.begin(); visit != visits.end();) {
      if (present.count(visit->first) != 0) {
        ++visit;
        continue;
      }
      ++visitsEnded;
      if (visit->second.waitedForQueuePlace) {
        ++queuePlaceWaits;
      } else {
        longestVisit = std::max(longestVisit, now - visit->second.counted);
      }
      visit = visits.erase(visit);
    }
    for (const Customer *customer : customers) {
      auto [visit, isNew] =
          visits.try_emplace(customer, Visit{now, customer->getMood(), false});
      if (customer->getMood() > visit->second.mood) {
        visit->second.counted = now;
        lastMoodRise = now;
      }
      visit->second.mood = customer->getMood();
      // The whole table waits with its head.
      const Customer *head =
          customer->group != nullptr ? customer->group->head() : customer;
      if (head != nullptr && head->state == CustomerState::WLK_BK2_TBL_Q_FULL) {
        visit->second.waitedForQueuePlace = true;
      }
      // A table whose queue stays full waits for the counter to clear,
      // which it does once nobody comes.
      int32_t deadline = visit->second.counted + bound;
      if (visit->second.waitedForQueuePlace) {
        deadline = spawningStopped < 0
                       ? std::numeric_limits<int32_t>::max()
                       : std::max(deadline, spawningStopped + bound);
      }
      if (now > deadline) {
        std::ostringstream late;
        late << customer->typeName << " in state "
             << static_cast<int32_t>(customer->state) << " since "
             << visit->second.counted << " ms, bound " << bound << " ms; mood "
             << customer->mood << ", patience left "
             << customer->patienceCountdown << ", queue place "
             << OrderQueues::instance()->placeIndex(customer)
             << (customer->ordered ? ", ordered" : "")
             << (customer->served ? ", served" : "")
             << (customer->thinking ? ", thinking" : "")
             << (customer->noMoodChange ? ", no mood change" : "")
             << (customer->inGroup ? ", in a group" : "");
        return at.str() + late.str();
      }
    }
    if (spawningStopped >= 0 &&
        now > std::max(spawningStopped, lastMoodRise) + bound) {
      return at.str() + "the day did not end after the last party";
    }
  }
  served += RestaurantState::instance()->counters.customersServed;
  leftAngry += RestaurantState::instance()->counters.customersLeft;
  if (!everyCustomer().empty() ||
      !CustomerManager::instance()->groups.empty()) {
    return what.str() + "the day ended with customers inside";
  }
  return "";
}

TEST_F(RandomDays, EveryCustomerLeavesInTimeAndTheBooksHoldEveryFrame) {
  ASSERT_TRUE(contentLoaded);
  const int32_t days = environmentNumber(DAYS_VARIABLE, DEFAULT_DAYS);
  const uint64_t first = firstSeed(SEED_VARIABLE);
  std::printf("random days from seed %llu (replay one with %s=<seed> %s=1)\n",
              static_cast<unsigned long long>(first), SEED_VARIABLE,
              DAYS_VARIABLE);
  for (int32_t index = 0; index < days; ++index) {
    const uint64_t seed = first + static_cast<uint64_t>(index);
    std::string broken = playDay(seed);
    EXPECT_EQ(broken, "") << "seed " << seed;
  }
  std::printf("%d customers came, %d served, %d left angry, %d waited at "
              "their table for a queue place; the longest visit counted "
              "took %d ms of the bound's %d ms\n",
              visitsEnded, served, leftAngry, queuePlaceWaits, longestVisit,
              visitBoundMs);
}

} // namespace
