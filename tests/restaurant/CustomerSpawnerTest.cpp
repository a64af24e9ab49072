/*
 * Tests how the spawner brings counter customers and groups into the restaurant over a shift and
 * announces the day's end. Small builder functions write level XML, load() hands it to the spawner
 * with a fresh clock, and frame() moves the clock before it updates the tree, so arrivals depend
 * on set times and seeded draws. In a frame the spawner follows the clock to the period in force,
 * runs its countdown, draws group or counter customer, and has the party added if the limits
 * allow. Tests see the outcome by counting the customer manager's customers and groups.
 */
#include "game/restaurant/CustomerSpawner.h"

#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "game/day/DayClock.h"
#include "game/day/GameFlow.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A fixed seed gives the same random draws in every run, so the checks with tolerances don't pass
// one time and fail the next.
constexpr uint32_t SEED = 20;
constexpr int32_t FRAME_MS = 10;
// A day's rate is multiplied by this to get the gap between parties: 1.5 gives 1500 ms.
constexpr int32_t STANDARD_SPAWN_RATE = 1000;
// A percent of the shift is this many milliseconds.
constexpr int32_t SHIFT_MS = 100000;
constexpr int32_t PERCENT_MS = SHIFT_MS / 100;
// Limits that never hold anybody back.
constexpr int32_t ROOMY = 100000;
// The ratio draw runs from 0 to 99: below every draw only counter
// customers are tried.
constexpr int32_t COUNTERS_ONLY = -1;
constexpr int32_t GROUPS_ONLY = 99;
// Where the customers and their bubbles hang.
constexpr size_t FLOOR_LAYER = 3;
constexpr size_t OVERLAY_LAYER = 4;

// Four chairs bound the size of a group: the test with five diners counts on no table being large
// enough.
constexpr const char *FOUR_CHAIRS = R"(<d><Node id="FOUR_PERSON_TABLE">
    <Vector id="Chairs">
      <Node x="-40" y="-30" direction="LEFT"/>
      <Node x="20" y="-30" direction="RIGHT"/>
      <Node x="-40" y="0" direction="LEFT"/>
      <Node x="20" y="0" direction="RIGHT"/>
    </Vector></Node></d>)";

const std::vector<std::string> PEOPLE = {"DINER", "STUDENT", "BUSINESSMAN"};

// ---- spawn descriptions as a level file writes them ----

std::string counter(const std::string &type, int32_t frequency) {
  return "<Node id=\"" + type + "\" frequency=\"" + std::to_string(frequency) +
         "\"/>";
}

// A group's order size tells its composition apart.
std::string group(int32_t frequency, int32_t items,
                  const std::vector<std::string> &members) {
  // Minimum and maximum are the same number, so the made group's itemsMin gives back the number
  // written here.
  std::string text = "<Node frequency=\"" + std::to_string(frequency) +
                     "\" items_min=\"" + std::to_string(items) +
                     "\" items_max=\"" + std::to_string(items) +
                     "\"><Vector id=\"customers\">";
  for (const std::string &member : members) {
    text += "<Node id=\"" + member + "\"/>";
  }
  return text + "</Vector></Node>";
}

std::string composition(const std::string &id, const std::string &counters,
                        const std::string &groups) {
  return "<Node id=\"" + id + "\"><Vector id=\"customers_eat_out\">" +
         counters + "</Vector><Vector id=\"customers_eat_in\">" + groups +
         "</Vector></Node>";
}

// The start is a text, not a number, because a level may write it in hexadecimal with a leading #.
// The end isn't written at all; it follows from the next period's start.
std::string period(const std::string &when, int32_t maxCounterCustomers,
                   int32_t maxGroups, const std::string &additional = "") {
  return "<Node when=\"" + when + "\" maxCounterCustomers=\"" +
         std::to_string(maxCounterCustomers) + "\" maxGroups=\"" +
         std::to_string(maxGroups) + "\">" + additional + "</Node>";
}

// The rate is left out when its text is empty.
std::string day(int32_t number, const std::string &rate,
                const std::string &periods) {
  // A number of -1 matches whatever day is loaded. Leaving out the rate isn't the same as having
  // no entry: a missing rate reads as 0, while a missing entry leaves 1.0.
  std::string text = "<Node number=\"" + std::to_string(number) + "\"";
  if (!rate.empty()) {
    text += " rate=\"" + rate + "\"";
  }
  return text + "><Vector id=\"SpawnPeriods\">" + periods + "</Vector></Node>";
}

// A level that works as it stands, on any day, with one kind of counter customer, one kind of
// group and roomy limits. A test changes just the fields it is about.
struct Level {
  std::string counters = counter("DINER", 1);
  std::string groups = group(1, 1, {"DINER", "STUDENT"});
  std::string ratio = "50";
  std::string startDelay = "0";
  std::string days = day(-1, "1.0", period("0", ROOMY, ROOMY));

  std::string xml() const {
    std::string text =
        "<level><Node id=\"LEVEL\">" +
        composition("default_customer_composition", counters, groups);
    if (!ratio.empty()) {
      text += "<Integer id=\"groups_counter_ratio\" value=\"" + ratio + "\"/>";
    }
    if (!startDelay.empty()) {
      text += "<Integer id=\"people_come_in_start_delay\" value=\"" +
              startDelay + "\"/>";
    }
    return text + "<Vector id=\"daysDescriptions\">" + days +
           "</Vector></Node></level>";
  }
};

// Counts the day-finished notes and who sent them.
class DayEndRecorder : public ControllerListener {
public:
  // Subscribes itself on construction, so it must be made after the controller and dropped before
  // it; SetUp and TearDown keep to that.
  DayEndRecorder() { subscribe(MSG_DAY_FINISHED, heard); }
  int32_t notes = 0;
  ControllerListener *lastSender = nullptr;

private:
  static bool heard(ControllerListener *listener, ControllerListener *sender,
                    std::string) {
    auto *self = static_cast<DayEndRecorder *>(listener);
    ++self->notes;
    self->lastSender = sender;
    return false;
  }
};

// A running game's objects with a kitchen of four-chair tables. Only the
// logic layer, where the spawner and the customer manager run, and the hub
// are walked: the people it brings stay where they were made.
class CustomerSpawnerTest : public ::testing::Test {
protected:
  void SetUp() override {
    Random::create(SEED);
    Properties *properties = Properties::instance();
    properties->setInteger("STANDARD_SPAWN_RATE", STANDARD_SPAWN_RATE);
    RefPtr<Node> people(new Node("people_descriptions", "Node"));
    for (const std::string &type : PEOPLE) {
      people->add(new Node(type, Customer::CLASS_NAME));
    }
    properties->setNode("people_descriptions", people.get());
    properties->setNode("FOUR_PERSON_TABLE", &asNode(chairs.node()));

    GameController::create();
    GameFlow::create();
    GameNode::appendChild(root.get(), GameFlow::instance()->layers[0].get());
    GameNode::appendChild(root.get(), GameController::instance());
    OrderQueues::create();
    OrderList::create();
    Kitchen::create();
    CustomerManager::create();
    WorkerTaskManager::create();
    CustomerSpawner::create();
    // Three tables of four give twelve seats, so tests that bring hundreds of groups send them
    // away after each frame.
    for (int32_t table = 0; table < 3; ++table) {
      Kitchen::instance()->createTable("FOUR_PERSON_TABLE", false);
    }
    recorder = std::make_unique<DayEndRecorder>();
  }

  void TearDown() override {
    recorder.reset();
    CustomerSpawner::releaseInstance();
    CustomerManager::releaseInstance();
    WorkerTaskManager::releaseInstance();
    Kitchen::releaseInstance();
    OrderList::releaseInstance();
    OrderQueues::releaseInstance();
    // The root first: emptying a layer unhooks it from its parent.
    GameNode::releaseChildren(root.get());
    // Apart from the first, the layers don't hang on root, so releasing root's children doesn't
    // reach what they hold.
    for (RefPtr<GameNode> &layer : GameFlow::instance()->layers) {
      GameNode::releaseChildren(layer.get());
    }
    GameFlow::releaseInstance();
    GameController::releaseInstance();
    Random::releaseInstance();
  }

  CustomerSpawner &spawner() { return *CustomerSpawner::instance(); }
  CustomerManager &people() { return *CustomerManager::instance(); }
  int32_t counterCustomers() {
    return static_cast<int32_t>(people().customers.size());
  }
  int32_t groups() { return static_cast<int32_t>(people().groups.size()); }
  // A group counts as one party however many members it has. Its members are not in the manager's
  // customers list, so nobody is counted twice.
  int32_t parties() { return counterCustomers() + groups(); }

  // A new day: its description and a new clock at the shift's start.
  void load(const Level &level, int32_t dayNumber = 1) {
    // A new clock puts elapsed back to 0, so arrival times count from the load. Customers already
    // inside stay; a test that wants none calls clear() first.
    clock = new DayClock(0, 0, SHIFT_MS);
    spawner().dayClock = clock;
    gui_test::Description description(level.xml());
    spawner().loadSpawnDescription(asNode(description.node()), dayNumber);
  }

  // Everybody leaves the restaurant and the floor at once.
  void sendEverybodyAway() {
    while (!people().customers.empty()) {
      people().removeCustomer(people().customers.back().get());
    }
    while (!people().groups.empty()) {
      // Held by a reference of its own, because the group leaves the manager's list with its last
      // member while the inner loop still reads it. The outer loop relies on that removal to end.
      RefPtr<CustomerGroup> party = people().groups.back();
      while (!party->members.empty()) {
        people().removeCustomer(party->members.back().get());
      }
    }
    for (size_t layer : {FLOOR_LAYER, OVERLAY_LAYER}) {
      // The updater doesn't walk these layers, so the removed nodes have to be cleared here or
      // they would pile up over thousands of frames.
      NodeRemover(GameFlow::instance()->layers[layer].get()).update(0);
    }
  }

  // One frame of the working day: the clock runs in a layer before the
  // spawner's.
  void frame(int32_t ms = FRAME_MS) {
    // The clock isn't in the tree, so it is moved by hand, and before the update: the spawner sees
    // the time at the end of the frame, 10 ms in the first one.
    clock->elapsed += ms;
    updater.update(ms);
  }
  // The next frame ends at the share of the shift.
  void frameAt(float percent) {
    const auto target = static_cast<int32_t>(percent * PERCENT_MS);
    // One long frame covers the whole distance: from the start to 10 % it is 10000 ms. Percents
    // must rise after a load, or the step turns negative.
    const int32_t ms = target - clock->elapsed;
    frame(ms);
  }
  // The shift times, from its start, at the end of the frames in which
  // somebody came.
  std::vector<int32_t> arrivals(int32_t frames) {
    std::vector<int32_t> times;
    for (int32_t i = 0; i < frames; ++i) {
      const int32_t before = parties();
      frame();
      if (parties() > before) {
        times.push_back(clock->elapsed);
      }
    }
    return times;
  }

  gui_test::ResourceScope resources;
  gui_test::Description chairs{FOUR_CHAIRS};
  RefPtr<GameNode> root{new GameNode()};
  // Declared after root because members are built in the order of their declaration and the
  // updater needs the root node.
  ModifierUpdater updater{root.get()};
  RefPtr<DayClock> clock;
  std::unique_ptr<DayEndRecorder> recorder;
};

TEST_F(CustomerSpawnerTest, ThePeriodInForceFollowsTheShift) {
  Level level;
  // "#50" is 80 written in hexadecimal, as level files may.
  level.days = day(-1, "1.0",
                   period("0", ROOMY, 1) + period("40", ROOMY, 2) +
                       period("#50", ROOMY, 3));
  load(level);
  ASSERT_EQ(spawner().periods.size(), 3u);
  // A period's end is the next one's start, and the last runs to 100.
  EXPECT_EQ(spawner().periods[0].to, 40);
  EXPECT_EQ(spawner().periods[1].to, 80);
  EXPECT_EQ(spawner().periods[2].to, 100);

  struct Step {
    float percent;
    int32_t from;
  };
  // A period ends only once the shift has passed its end, so exactly 40 %
  // still belongs to the first.
  const std::vector<Step> steps = {{0.01f, 0},   {39.99f, 0}, {40.0f, 0},
                                   {40.01f, 40}, {79.5f, 40}, {80.2f, 80},
                                   {98.9f, 80}};
  for (const Step &step : steps) {
    frameAt(step.percent);
    ASSERT_NE(spawner().currentPeriod, nullptr) << step.percent;
    EXPECT_EQ(spawner().currentPeriod->from, step.from) << step.percent;
  }
}

TEST_F(CustomerSpawnerTest, NobodyComesOutsideThePeriods) {
  Level level;
  // A rate of 0 takes away the gap between parties, so the missing period is what keeps people
  // out.
  level.days = day(-1, "0", period("20", ROOMY, ROOMY));
  load(level);
  frameAt(10.0f);
  frameAt(19.9f);
  EXPECT_EQ(spawner().currentPeriod, nullptr);
  EXPECT_EQ(parties(), 0);
  EXPECT_LE(spawner().countdown, 0);
  // The start belongs to the period, so exactly 20 % is enough. The countdown has already run out,
  // which lets a party come in this very frame.
  frameAt(20.0f);
  EXPECT_EQ(parties(), 1);

  // Out of order, the first period covers nothing.
  level.days =
      day(-1, "0", period("30", ROOMY, ROOMY) + period("10", ROOMY, ROOMY));
  load(level);
  ASSERT_EQ(spawner().periods.size(), 2u);
  // The first runs from 30 to the next start, 10, which is an empty stretch; the second covers 10
  // to 100 and is in force at 35 %.
  EXPECT_EQ(spawner().periods[0].to, 10);
  frameAt(35.0f);
  ASSERT_NE(spawner().currentPeriod, nullptr);
  EXPECT_EQ(spawner().currentPeriod->from, 10);
}

TEST_F(CustomerSpawnerTest, TheDayEntryIsTheLastThatMatches) {
  EXPECT_EQ(spawner().groupsCounterRatio, 50);
  EXPECT_FLOAT_EQ(spawner().rate, 1.0f);

  // Two periods against one in the other entry, so the count shows which entry was taken.
  const std::string twoPeriods = period("0", 1, 1) + period("50", 1, 1);
  struct Case {
    const char *name;
    std::string days;
    int32_t dayNumber;
    float rate;
    size_t periods;
  };
  // The position decides, not how closely the number fits: an entry for day 2 gives way to a later
  // -1 and wins when it comes after it. Without a match the rate is 1 again, whatever the case
  // before had loaded, and there are no periods.
  const std::vector<Case> cases = {
      {"2 then -1 on day 2",
       day(2, "1.5", period("0", 1, 1)) + day(-1, "2.5", twoPeriods), 2, 2.5f,
       2},
      {"-1 then 2 on day 2",
       day(-1, "2.5", twoPeriods) + day(2, "1.5", period("0", 1, 1)), 2, 1.5f,
       1},
      {"2 then -1 on day 3",
       day(2, "1.5", period("0", 1, 1)) + day(-1, "2.5", twoPeriods), 3, 2.5f,
       2},
      {"no entry for the day", day(2, "1.5", period("0", 1, 1)), 3, 1.0f, 0},
      {"an entry without rate", day(1, "", period("0", 1, 1)), 1, 0.0f, 1},
      {"an entry without periods", "<Node number=\"1\" rate=\"2\"/>", 1, 2.0f,
       0},
  };
  for (const Case &c : cases) {
    Level level;
    level.days = c.days;
    load(level, c.dayNumber);
    EXPECT_FLOAT_EQ(spawner().rate, c.rate) << c.name;
    EXPECT_EQ(spawner().periods.size(), c.periods) << c.name;
    // Loading doesn't choose a period; that happens when frames run.
    EXPECT_EQ(spawner().currentPeriod, nullptr) << c.name;
  }

  // The level's own numbers, missing, read 0.
  Level bare;
  bare.ratio = "";
  bare.startDelay = "";
  // A number other than 0, so the check below proves that loading wrote the countdown.
  spawner().countdown = 700;
  load(bare);
  EXPECT_EQ(spawner().groupsCounterRatio, 0);
  EXPECT_EQ(spawner().countdown, 0);
}

TEST_F(CustomerSpawnerTest, TheRatioDecidesBetweenGroupsAndCounterCustomers) {
  constexpr int32_t FRAMES = 500;
  struct Case {
    const char *ratio;
    // At ratio 0 about 5 of 500 draws should be groups, so 1 to 15 leaves room for chance while
    // telling it apart from never and from often.
    int32_t fewestGroups;
    int32_t mostGroups;
  };
  // Ratio 0 tries a group on a draw of 0 only, 1 in 100; from 99 on every
  // draw tries one.
  const std::vector<Case> cases = {
      {"0", 1, 15}, {"99", FRAMES, FRAMES}, {"150", FRAMES, FRAMES}};
  for (const Case &c : cases) {
    people().clear();
    Level level;
    level.ratio = c.ratio;
    level.days = day(-1, "0", period("0", ROOMY, ROOMY));
    load(level);
    int32_t counted = 0;
    int32_t groupsCounted = 0;
    for (int32_t i = 0; i < FRAMES; ++i) {
      frame();
      // One party a frame is expected, so the sum must come to FRAMES; the groups within it are
      // counted apart.
      counted += parties();
      groupsCounted += groups();
      sendEverybodyAway();
    }
    EXPECT_EQ(counted, FRAMES) << c.ratio;
    EXPECT_GE(groupsCounted, c.fewestGroups) << c.ratio;
    EXPECT_LE(groupsCounted, c.mostGroups) << c.ratio;
  }
}

TEST_F(CustomerSpawnerTest, CompositionsComeAsOftenAsTheirFrequencies) {
  constexpr int32_t PARTIES = 2000;
  struct Case {
    const char *name;
    std::vector<int32_t> frequencies;
    bool groups;
    // How often the first comes for each time the last comes.
    float ratio;
  };
  const std::vector<Case> cases = {
      {"counter 3 to 1", {3, 1}, false, 3.0f},
      {"counter 1 to 1", {1, 1}, false, 1.0f},
      {"counter 3, 0, 1", {3, 0, 1}, false, 3.0f},
      {"groups 3 to 1", {3, 1}, true, 3.0f},
      {"groups 1, 0, 1", {1, 0, 1}, true, 1.0f},
  };
  for (const Case &c : cases) {
    people().clear();
    // Starting the draws over makes a case independent of the ones before it.
    Random::instance()->setSeed(SEED, 0);
    Level level;
    level.counters.clear();
    level.groups.clear();
    for (size_t i = 0; i < c.frequencies.size(); ++i) {
      // A group carries its index as its order size, a counter customer as its type, and the
      // counting below reads the index back from there.
      if (c.groups) {
        level.groups +=
            group(c.frequencies[i], static_cast<int32_t>(i), {PEOPLE[i]});
      } else {
        level.counters += counter(PEOPLE[i], c.frequencies[i]);
      }
    }
    level.ratio = std::to_string(c.groups ? GROUPS_ONLY : COUNTERS_ONLY);
    level.days = day(-1, "0", period("0", ROOMY, ROOMY));
    load(level);
    // Each frame's party is counted and let go, so that the restaurant
    // stays small however many come.
    std::map<size_t, int32_t> seen;
    int32_t counted = 0;
    for (int32_t i = 0; i < PARTIES; ++i) {
      frame();
      counted += parties();
      for (const RefPtr<Customer> &customer : people().customers) {
        for (size_t p = 0; p < PEOPLE.size(); ++p) {
          seen[p] += customer->typeName == PEOPLE[p] ? 1 : 0;
        }
      }
      for (const RefPtr<CustomerGroup> &party : people().groups) {
        ++seen[static_cast<size_t>(party->itemsMin)];
      }
      sendEverybodyAway();
    }
    ASSERT_EQ(counted, PARTIES) << c.name;
    const size_t last = c.frequencies.size() - 1;
    ASSERT_GT(seen[last], 0) << c.name;
    const float measured = static_cast<float>(seen[0]) / seen[last];
    // 15 % either way: for 3 to 1 the measured ratio may lie between 2.55 and 3.45, where 2000
    // parties should split into about 1500 and 500.
    EXPECT_NEAR(measured, c.ratio, c.ratio * 0.15f) << c.name;
    if (c.frequencies.size() == 3) {
      EXPECT_EQ(seen[1], 0) << c.name << ": frequency 0 never comes";
    }
  }
}

TEST_F(CustomerSpawnerTest, PartiesComeRateTimesTheStandardApart) {
  constexpr int32_t FRAMES = 400;
  // The largest float below 2^31, namely 2^31 - 128, so it still fits into int32. A countdown too
  // long for the type is held there.
  constexpr int32_t HELD = 2147483520;
  struct Case {
    const char *name;
    std::string rate;
    std::string startDelay;
    bool cheat;
    // Expected clock times; an empty list means an arrival in each frame. Rate 1.5 gives gaps of
    // 1500 ms: 10, 1510, 3010. The cheat halves them to 750, and a delay of 500 puts the first
    // party at 500.
    std::vector<int32_t> arrivals;
  };
  const std::vector<Case> cases = {
      {"rate 1.5", "1.5", "0", false, {10, 1510, 3010}},
      {"rate 1.5 and the cheat",
       "1.5",
       "0",
       true,
       {10, 760, 1510, 2260, 3010, 3760}},
      {"a start delay", "1.5", "500", false, {500, 2000, 3500}},
      {"rate 0: every frame", "0", "0", false, {}},
      {"no rate: every frame", "", "0", false, {}},
      {"a rate beyond every countdown", "1e300", "0", false, {10}},
  };
  for (const Case &c : cases) {
    people().clear();
    Level level;
    level.ratio = std::to_string(COUNTERS_ONLY);
    level.startDelay = c.startDelay;
    // The per-day cap is read and holds nobody back.
    level.counters =
        "<Node id=\"DINER\" frequency=\"1\" maxallowed_per_day=\"1\"/>";
    level.days = day(-1, c.rate, period("0", ROOMY, ROOMY));
    load(level);
    if (c.cheat) {
      // Called before the first frame, so there is no current period yet and the cheat acts on the
      // rate alone.
      spawner().cheatMorePeople();
    }
    const std::vector<int32_t> times = arrivals(FRAMES);
    if (c.arrivals.empty()) {
      EXPECT_EQ(static_cast<int32_t>(times.size()), FRAMES) << c.name;
      continue;
    }
    // Taking the shorter length keeps the copy inside times when fewer parties came than expected;
    // the comparison then fails instead of reading past the end.
    const std::vector<int32_t> firstArrivals(
        times.begin(),
        times.begin() + std::min(times.size(), c.arrivals.size()));
    EXPECT_EQ(firstArrivals, c.arrivals) << c.name;
    if (c.rate == "1e300") {
      EXPECT_EQ(times.size(), 1u) << c.name;
      // The party came in the first frame, so the remaining 399 frames have each taken 10 ms off.
      EXPECT_EQ(spawner().countdown, HELD - (FRAMES - 1) * FRAME_MS) << c.name;
    }
  }
}

TEST_F(CustomerSpawnerTest, AKindAtItsMaximumLetsTheOtherComeSooner) {
  Level level;
  level.ratio = "50";
  level.days = day(-1, "10", period("0", 5, 2));
  load(level);
  // Two groups fill the limit of 2, so a draw for a group brings nobody and leaves the countdown
  // run out.
  people().addGroup({"DINER"}, 7, 7);
  people().addGroup({"DINER"}, 7, 7);
  // Every frame draws again until a counter customer can come; then the
  // rate's ten seconds hold the next party back.
  const std::vector<int32_t> times = arrivals(200);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_LE(times[0], 20 * FRAME_MS);
  EXPECT_EQ(counterCustomers(), 1);
  EXPECT_EQ(groups(), 2);
}

TEST_F(CustomerSpawnerTest, AFullRestaurantWaitsForAPlace) {
  Level level;
  level.ratio = std::to_string(COUNTERS_ONLY);
  level.days = day(-1, "0", period("0", 2, 0));
  load(level);
  EXPECT_EQ(arrivals(50).size(), 2u);
  EXPECT_EQ(counterCustomers(), 2);
  // Being full doesn't start the countdown again, which is why a place that comes free is taken at
  // once further down.
  EXPECT_LE(spawner().countdown, 0);

  // The cheat doubles the current period's limits and halves the rate.
  spawner().cheatMorePeople();
  EXPECT_EQ(spawner().currentPeriod->maxCounterCustomers, 4);
  EXPECT_EQ(spawner().currentPeriod->maxGroups, 0);
  EXPECT_EQ(arrivals(50).size(), 2u);
  EXPECT_EQ(counterCustomers(), 4);

  // A place that comes free is taken in the next frame.
  people().removeCustomer(people().customers.front().get());
  EXPECT_EQ(arrivals(1).size(), 1u);

  // Without a current period the cheat only changes the rate.
  load(level);
  spawner().rate = 1.5f;
  spawner().cheatMorePeople();
  EXPECT_FLOAT_EQ(spawner().rate, 0.75f);
  EXPECT_EQ(spawner().currentPeriod, nullptr);
}

TEST_F(CustomerSpawnerTest, GroupsThatCannotSitDoNotCome) {
  struct Case {
    const char *name;
    std::string groups;
  };
  // Neither counts as a party: the countdown stays run out. A group without
  // members would never leave, so the day would never end.
  const std::vector<Case> cases = {
      {"no members", group(1, 1, {})},
      {"members no people description makes", group(1, 1, {"NOBODY"})},
      {"more than any table seats",
       group(1, 1, {"DINER", "DINER", "DINER", "DINER", "DINER"})},
  };
  for (const Case &c : cases) {
    people().clear();
    Level level;
    level.ratio = std::to_string(GROUPS_ONLY);
    level.groups = c.groups;
    // With rate 10 a party that counted would set the countdown to 10000 ms, far more than the 500
    // ms watched, so a countdown still run out proves that none did.
    level.days = day(-1, "10", period("0", ROOMY, ROOMY));
    load(level);
    EXPECT_TRUE(arrivals(50).empty()) << c.name;
    EXPECT_EQ(groups(), 0) << c.name;
    EXPECT_LE(spawner().countdown, 0) << c.name;
  }
}

TEST_F(CustomerSpawnerTest, TheDayEndsFrom99PercentOnceTheRestaurantIsEmpty) {
  enum Inside { EMPTY, COUNTER_CUSTOMER, GROUP };
  struct Case {
    const char *name;
    // Replaces the clock's shift length after loading. With NO_SHIFT_TIME the share comes from
    // shiftProgress, and a length of 0 counts as a shift already over.
    int32_t shiftDuration;
    float percent;
    Inside inside;
    bool finished;
  };
  const std::vector<Case> cases = {
      {"98.99 %, empty", SHIFT_MS, 98.99f, EMPTY, false},
      {"99 %, a counter customer in", SHIFT_MS, 99.0f, COUNTER_CUSTOMER, false},
      {"99 %, a group in", SHIFT_MS, 99.0f, GROUP, false},
      {"99 %, empty", SHIFT_MS, 99.0f, EMPTY, true},
      {"past the end, empty", SHIFT_MS, 120.0f, EMPTY, true},
      {"no shift time at 50 %", DayClock::NO_SHIFT_TIME, 50.0f, EMPTY, false},
      {"no shift time at 99 %", DayClock::NO_SHIFT_TIME, 99.0f, EMPTY, true},
      {"a shift of no length", 0, 0.0f, EMPTY, true},
  };
  for (const Case &c : cases) {
    people().clear();
    recorder->notes = 0;
    Level level;
    level.ratio = std::to_string(COUNTERS_ONLY);
    level.days = day(-1, "0", period("0", ROOMY, ROOMY));
    load(level);
    if (c.inside == COUNTER_CUSTOMER) {
      people().addCustomer("DINER", false);
    } else if (c.inside == GROUP) {
      people().addGroup({"DINER"}, 1, 1);
    }
    const int32_t before = parties();
    clock->shiftDuration = c.shiftDuration;
    clock->shiftProgress = c.percent / 100.0f;
    // One frame early, so the first frame ends exactly on the share: for 99 % the clock goes from
    // 98990 to 99000.
    clock->elapsed = static_cast<int32_t>(c.percent * PERCENT_MS) - FRAME_MS;
    frame();
    // At 98.99 % this second frame already ends on 99000 ms. The party that came in the first one
    // keeps the restaurant from being empty, so there is still no note.
    frame();
    // From this point nobody new comes in, whether or not somebody is still inside; being empty
    // matters for the note alone.
    const bool closing = c.percent >= 99.0f || c.shiftDuration == 0;
    EXPECT_EQ(recorder->notes, c.finished ? 2 : 0)
        << c.name << ": once a frame while it holds";
    if (c.finished) {
      EXPECT_EQ(recorder->lastSender, &spawner()) << c.name;
    }
    if (closing) {
      EXPECT_EQ(parties(), before) << c.name << ": nobody comes any more";
    } else {
      EXPECT_GT(parties(), before) << c.name;
    }
  }
}

TEST_F(CustomerSpawnerTest, NumbersBeyondInt32AreHeldAtItsEnd) {
  constexpr int32_t LARGEST = 2147483647;
  Level level;
  level.ratio = std::to_string(COUNTERS_ONLY);
  // Together the two frequencies are twice the largest int32, so their sum has to be held at it.
  level.counters = counter("DINER", LARGEST) + counter("STUDENT", LARGEST);
  level.days = day(-1, "0", period("0", LARGEST, LARGEST));
  load(level);
  ASSERT_EQ(spawner().periods.size(), 1u);
  EXPECT_EQ(spawner().periods[0].counterFrequencyTotal, LARGEST);
  // The draw over the held total still finds a composition in all three frames. These frames also
  // set the current period, whose limits the cheat then tries to double.
  EXPECT_EQ(arrivals(3).size(), 3u);
  spawner().cheatMorePeople();
  EXPECT_EQ(spawner().currentPeriod->maxCounterCustomers, LARGEST);
  EXPECT_EQ(spawner().currentPeriod->maxGroups, LARGEST);
}

} // namespace
