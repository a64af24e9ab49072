// Times the sample level's restaurant at rush hour on one core: the counter
// full of customers, every table taken by a group with its bubble, some
// still thinking. Run from the build folder, whose bin/ holds the staged
// content; prints one "name: value" line per figure.

#include "benchmarks/BenchTiming.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerSpawner.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/SpeechBubble.h"
#include "tests/property/DayRestaurant.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char *LEVEL = "SAMPLE";
// The day with the four-person table.
constexpr int32_t DAY = 2;
constexpr uint32_t SEED = 20;
constexpr int32_t FRAME_MS = 16;
constexpr int32_t MEASURED_FRAMES = 10000;
constexpr int32_t COUNTER_CUSTOMERS = 20;
constexpr int32_t SEATED_GROUPS = 5;
// Time between two parties while the restaurant fills, as a share of the
// standard spawn time.
constexpr float RUSH_RATE = 0.02f;
// The restaurant fills in a minute of play or the run stops.
constexpr int32_t LONGEST_WARM_UP_FRAMES = 60000 / FRAME_MS;
// Long enough that the shift never ends during the run.
constexpr int32_t RUSH_SHIFT_MS = 1 << 30;
// The "layers_0_3_4" names printed by main() are written out by hand and have to change together
// with this list.
constexpr size_t TIMED_LAYERS[] = {0, 3, 4};
constexpr size_t LAYER_COUNT = 7;
constexpr int32_t REBUILD_SAMPLES = 500;
// Both targets apply to the timed layers of a frame added together, not to a single layer or to
// the whole frame.
constexpr double MEAN_TARGET_US = 300.0;
constexpr double WORST_TARGET_US = 2000.0;

// Three more two-person tables for the rush, each with a table spot by
// either chair, joined to the dining room's walks.
struct ExtraTable {
  int32_t x;
  int32_t y;
  // Numbers of nodes the level already has; the spot left of the table is joined to the first and
  // the spot right of it to the second.
  int32_t leftJoin;
  int32_t rightJoin;
};
const ExtraTable EXTRA_TABLES[] = {
    {170, 320, 42, 24}, {170, 540, 41, 30}, {450, 580, 22, 21}};
// The table at 170, 320 gets its spots at 56, 310 and 284, 310.
constexpr int32_t SPOT_SIDE = 114;
constexpr int32_t SPOT_ABOVE = 10;
// Raised before each use, so the six new spots get the numbers 101 to 106, which the level's own
// nodes must not use.
constexpr int32_t FIRST_EXTRA_NODE = 100;

void addNode(Vector &nodes, int32_t number, int32_t x, int32_t y) {
  auto *entry = new Node("", "Node");
  entry->add(Value::makeString("type", "table spot", false));
  entry->add(Value::makeInteger("number", number, false));
  entry->add(Value::makeInteger("x", x, false));
  entry->add(Value::makeInteger("y", y, false));
  nodes.add(entry);
}

void addEdge(Vector &paths, int32_t a, int32_t b) {
  auto *entry = new Node("", "Node");
  entry->add(Value::makeInteger("node1", a, false));
  entry->add(Value::makeInteger("node2", b, false));
  paths.add(entry);
}

// Adds to the level's own lists, in the form its entries have there. Each spot is joined right
// after it is added, while number still holds its number.
void addRushTables(Node &level) {
  Vector &nodes = level.findVector("pathnodes");
  Vector &paths = level.findVector("paths");
  Vector &tables = level.findVector("tables");
  int32_t number = FIRST_EXTRA_NODE;
  for (const ExtraTable &extra : EXTRA_TABLES) {
    addNode(nodes, ++number, extra.x - SPOT_SIDE, extra.y - SPOT_ABOVE);
    addEdge(paths, number, extra.leftJoin);
    addNode(nodes, ++number, extra.x + SPOT_SIDE, extra.y - SPOT_ABOVE);
    addEdge(paths, number, extra.rightJoin);
    auto *table = new Node("", "Node");
    table->add(Value::makeString("type", "TWO_PERSON_TABLE", false));
    table->add(Value::makeString("achieved_idx", "-", false));
    table->add(Value::makeString("mats", "false", false));
    table->add(Value::makeInteger("x", extra.x, false));
    table->add(Value::makeInteger("y", extra.y, false));
    tables.add(table);
  }
}

// The spawner keeps the counter and the tables full all through the run.
void rushSpawning() {
  CustomerSpawner &spawner = *CustomerSpawner::instance();
  for (SpawnPeriod &period : spawner.periods) {
    period.maxCounterCustomers = COUNTER_CUSTOMERS;
    period.maxGroups = SEATED_GROUPS;
  }
  // 2^30 ms is about twelve days, against at most 60 seconds of warm-up and 160 seconds of
  // measured play.
  spawner.dayClock->shiftDuration = RUSH_SHIFT_MS;
  spawner.rate = RUSH_RATE;
  spawner.countdown = 0;
}

// Holds the counts of one moment, and in main() also their sums over the measured frames, from
// which the means are printed.
struct Crowd {
  int32_t counterCustomers = 0;
  int32_t seatedGroups = 0;
  int32_t thinking = 0;
  int32_t bubbles = 0;
};

// A group counts as seated once each of its members sits, ordering or eating: with three of four
// at the table it does not count yet. Thinking customers are counted both at the counter and in
// the groups.
Crowd countCrowd() {
  Crowd crowd;
  const CustomerManager &manager = *CustomerManager::instance();
  crowd.counterCustomers = static_cast<int32_t>(manager.customers.size());
  for (const RefPtr<CustomerGroup> &group : manager.groups) {
    // Without this start value a group with no members would count as seated, since the loop below
    // would find nobody standing.
    bool seated = !group->members.empty();
    for (const RefPtr<Customer> &member : group->members) {
      seated = seated && (member->state == CustomerState::SIT_ORD ||
                          member->state == CustomerState::SIT_EAT);
      crowd.thinking += member->thinking ? 1 : 0;
    }
    crowd.seatedGroups += seated ? 1 : 0;
    crowd.bubbles += group->bubble ? 1 : 0;
  }
  for (const RefPtr<Customer> &customer : manager.customers) {
    crowd.thinking += customer->thinking ? 1 : 0;
    crowd.bubbles += customer->bubble ? 1 : 0;
  }
  return crowd;
}

// The pointers are borrowed from the customers and groups. A frame can remove their owners, so the
// list has to be fetched anew after each one.
std::vector<SpeechBubble *> everyBubble() {
  std::vector<SpeechBubble *> found;
  const CustomerManager &manager = *CustomerManager::instance();
  for (const RefPtr<CustomerGroup> &group : manager.groups) {
    if (group->bubble) {
      found.push_back(group->bubble.get());
    }
    for (const RefPtr<Customer> &member : group->members) {
      if (member->bubble) {
        found.push_back(member->bubble.get());
      }
    }
  }
  for (const RefPtr<Customer> &customer : manager.customers) {
    if (customer->bubble) {
      found.push_back(customer->bubble.get());
    }
  }
  return found;
}

// Counts the bubbles' rebuilds: each makes new pictures. The last picture
// seen is held, so that a new one cannot take its address.
class RebuildCounter {
public:
  // Compares the bubbles' first pictures with those of the previous call. Two rebuilds between
  // calls count as one, so main() calls this after each measured frame.
  void look() {
    std::map<SpeechBubble *, RefPtr<Sprite>> seen;
    for (SpeechBubble *bubble : everyBubble()) {
      Sprite *picture = bubble->getPicture(0);
      auto last = pictures.find(bubble);
      if (picture != nullptr &&
          (last == pictures.end() || last->second.get() != picture)) {
        ++rebuilds;
      }
      seen[bubble] = picture;
    }
    // The new map takes the place of the old one, so bubbles that are gone drop out and their
    // pictures are released.
    pictures = std::move(seen);
  }
  int64_t rebuilds = 0;

private:
  std::map<SpeechBubble *, RefPtr<Sprite>> pictures;
};

struct Figures {
  double sum = 0.0;
  double worst = 0.0;
  void add(double microseconds) {
    sum += microseconds;
    worst = std::max(worst, microseconds);
  }
  // The caller passes the number of samples, as each measured frame adds exactly one to each timed
  // layer and to the frame totals.
  double mean(int64_t count) const { return count > 0 ? sum / count : 0.0; }
};

double microsecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(
             std::chrono::steady_clock::now() - start)
      .count();
}

// The processor time of this thread: on a busy machine the wall clock also
// counts the time other programs had the core.
double threadMicroseconds() {
  // Joins the two parts of the clock in microseconds: 2 s and 500000 ns give 2000500.
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 +
         static_cast<double>(now.tv_nsec) / 1e3;
}

// Sums over the timed layers of one frame; the hub, the other layers and the removal are left out.
struct FrameTimes {
  double wall = 0.0;
  double processor = 0.0;
};

// One frame of the scene, the timed layers each timed.
FrameTimes timedFrame(DayRestaurant &restaurant,
                      std::map<size_t, Figures> &layers) {
  // Takes the place of restaurant.frame() while measuring. The hub, all seven layers in order and
  // the removal still run, so that the scene goes on living between the timed parts.
  FrameTimes total;
  restaurant.walkHub(FRAME_MS);
  for (size_t index = 0; index < LAYER_COUNT; ++index) {
    bool timed = std::find(std::begin(TIMED_LAYERS), std::end(TIMED_LAYERS),
                           index) != std::end(TIMED_LAYERS);
    auto start = std::chrono::steady_clock::now();
    double processorStart = threadMicroseconds();
    restaurant.walkLayer(index, FRAME_MS);
    if (timed) {
      double spent = microsecondsSince(start);
      // Entries come into being here, for timed layers only, and the map keeps them by index;
      // main() prints whatever it finds there.
      layers[index].add(spent);
      total.wall += spent;
      total.processor += threadMicroseconds() - processorStart;
    }
  }
  restaurant.removeFinished(FRAME_MS);
  return total;
}

// Takes the bubbles in turn, so that large and small ones both weigh in: with 12 bubbles, 500 runs
// rebuild the first eight 42 times and the others 41 times. It changes the scene, so main() calls
// it after the frames are measured and the rebuild rate is printed.
double meanRebuildCost() {
  std::vector<SpeechBubble *> bubbles = everyBubble();
  // Without bubbles the remainder below would divide by zero.
  if (bubbles.empty()) {
    return 0.0;
  }
  auto start = std::chrono::steady_clock::now();
  for (int32_t run = 0; run < REBUILD_SAMPLES; ++run) {
    bubbles[run % bubbles.size()]->rebuild();
  }
  return microsecondsSince(start) / REBUILD_SAMPLES;
}

} // namespace

int main() {
  const int32_t core = pinToOneCore();
  if (!DayRestaurant::loadContent()) {
    std::fprintf(stderr, "the staged content did not load: run from the "
                         "build folder\n");
    return 1;
  }
  // Declared outside the block to carry the exit code past it: after a full run the restaurant is
  // destroyed at the end of the block, before the content is unloaded.
  int32_t status = 0;
  {
    DayRestaurant restaurant(GameMode::Scenario, LEVEL, DAY, SEED, 0, 0,
                             addRushTables);
    if (!restaurant.isBuilt()) {
      std::fprintf(stderr, "the level did not load\n");
      DayRestaurant::unloadContent();
      return 1;
    }
    rushSpawning();
    restaurant.startDay();
    int32_t warmUp = 0;
    // Plays untimed frames until the counter and the tables are full together, or for 60000 / 16 =
    // 3750 frames at most. The crowd is counted again after each frame, and warmUp ends as the
    // number of frames played.
    for (Crowd crowd = countCrowd();
         (crowd.counterCustomers < COUNTER_CUSTOMERS ||
          crowd.seatedGroups < SEATED_GROUPS) &&
         warmUp < LONGEST_WARM_UP_FRAMES;
         crowd = countCrowd(), ++warmUp) {
      restaurant.frame(FRAME_MS);
    }
    // Decides the exit code at the end, so a restaurant that empties later in the run does not
    // change it.
    Crowd atStart = countCrowd();
    std::map<size_t, Figures> layers;
    Figures frames;
    Figures processorFrames;
    int32_t framesOverWorstTarget = 0;
    Crowd crowdSum;
    RebuildCounter rebuilds;
    rebuilds.look();
    for (int32_t frame = 0; frame < MEASURED_FRAMES; ++frame) {
      FrameTimes times = timedFrame(restaurant, layers);
      frames.add(times.wall);
      processorFrames.add(times.processor);
      framesOverWorstTarget += times.wall > WORST_TARGET_US ? 1 : 0;
      rebuilds.look();
      Crowd crowd = countCrowd();
      crowdSum.counterCustomers += crowd.counterCustomers;
      crowdSum.seatedGroups += crowd.seatedGroups;
      crowdSum.thinking += crowd.thinking;
      crowdSum.bubbles += crowd.bubbles;
    }
    // Play time rather than time on the clock: 10000 frames of 16 ms are 160 seconds, so the
    // rebuild rate does not depend on the machine's speed.
    const double seconds = MEASURED_FRAMES * FRAME_MS / 1000.0;
    std::printf("core: %d\n", core);
    std::printf("warm_up_frames: %d\n", warmUp);
    std::printf("start_counter_customers: %d\n", atStart.counterCustomers);
    std::printf("start_seated_groups: %d\n", atStart.seatedGroups);
    std::printf("start_thinking: %d\n", atStart.thinking);
    std::printf("mean_counter_customers: %.1f\n",
                crowdSum.counterCustomers / double(MEASURED_FRAMES));
    std::printf("mean_seated_groups: %.1f\n",
                crowdSum.seatedGroups / double(MEASURED_FRAMES));
    std::printf("mean_thinking: %.1f\n",
                crowdSum.thinking / double(MEASURED_FRAMES));
    std::printf("mean_bubbles: %.1f\n",
                crowdSum.bubbles / double(MEASURED_FRAMES));
    for (auto &[index, figures] : layers) {
      std::printf("layer%zu_mean_us: %.2f\n", index,
                  figures.mean(MEASURED_FRAMES));
      std::printf("layer%zu_worst_us: %.2f\n", index, figures.worst);
    }
    const double mean = frames.mean(MEASURED_FRAMES);
    std::printf("layers_0_3_4_mean_us: %.2f\n", mean);
    std::printf("layers_0_3_4_worst_us: %.2f\n", frames.worst);
    std::printf("layers_0_3_4_frames_over_%.0f_us: %d\n", WORST_TARGET_US,
                framesOverWorstTarget);
    std::printf("layers_0_3_4_processor_mean_us: %.2f\n",
                processorFrames.mean(MEASURED_FRAMES));
    std::printf("layers_0_3_4_processor_worst_us: %.2f\n",
                processorFrames.worst);
    std::printf("bubble_rebuilds_per_second: %.2f\n",
                rebuilds.rebuilds / seconds);
    std::printf("bubble_rebuild_mean_us: %.2f\n", meanRebuildCost());
    // The worst frame counts as much as the mean: a mean of 200 us with a single frame of 2100 us
    // misses the target.
    const bool met = mean <= MEAN_TARGET_US && frames.worst <= WORST_TARGET_US;
    const bool metOnProcessor =
        processorFrames.mean(MEASURED_FRAMES) <= MEAN_TARGET_US &&
        processorFrames.worst <= WORST_TARGET_US;
    std::printf("target_met: %s\n", met ? "yes" : "no");
    std::printf("target_met_on_processor_time: %s\n",
                metOnProcessor ? "yes" : "no");
    // 2 tells a restaurant that never filled from the load failures, which return 1. The figures
    // are printed either way, and a missed target leaves the exit code alone.
    status = atStart.counterCustomers >= COUNTER_CUSTOMERS &&
                     atStart.seatedGroups >= SEATED_GROUPS
                 ? 0
                 : 2;
    if (status != 0) {
      std::fprintf(stderr, "the restaurant did not fill for the rush\n");
    }
  }
  DayRestaurant::unloadContent();
  return status;
}
