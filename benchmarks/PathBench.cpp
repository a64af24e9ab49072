// Times the walk graph's route search on one core, on two floors of 200
// nodes with about three edges a node, and prints one "name: value" line
// per figure.

#include "benchmarks/BenchTiming.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNodeType.h"
#include "game/restaurant/PathWalker.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t FLOOR_NODES = 200;
constexpr int32_t SCREEN_WIDTH = 800;
constexpr int32_t SCREEN_HEIGHT = 600;
// Each pair is timed this often and its fastest run counted, so that the
// worst figure is the worst search rather than the worst interruption.
constexpr int32_t RUNS_PER_PAIR = 3;
// Fixed rather than taken from a clock, so that figures from different runs describe the same
// random floor.
constexpr uint32_t GEOMETRIC_SEED = 141u;
// Two nodes apart from the rest of each floor give the searches without a
// route.
constexpr int32_t NODES_APART = 2;

// Collects nodes and edges as the "pathnodes" and "paths" entries that PathGraph is built from.
// Nodes are numbered from 1 in the order of the node() calls, and edges name those numbers, so a
// caller that counts from 0 has to add 1.
class FloorPlan {
public:
  void node(int32_t x, int32_t y, const char *type) {
    auto *entry = new Node("", "Node");
    entry->add(Value::makeString("type", type, false));
    entry->add(Value::makeInteger("number", ++count, false));
    entry->add(Value::makeInteger("x", x, false));
    entry->add(Value::makeInteger("y", y, false));
    pathnodes->add(entry);
  }
  void edge(int32_t a, int32_t b) {
    auto *entry = new Node("", "Node");
    entry->add(Value::makeInteger("node1", a, false));
    entry->add(Value::makeInteger("node2", b, false));
    paths->add(entry);
  }
  // The last nodes, apart from the rest, joined to each other.
  void addNodesApart() {
    node(SCREEN_WIDTH - 10, 10, "");
    node(SCREEN_WIDTH - 20, 10, "");
    // Both nodes have been counted by now, so on a full floor this joins 199 to 200. No edge leads
    // from them to the others as long as nothing is added afterwards.
    edge(count - 1, count);
  }
  RefPtr<PathGraph> build() const {
    return RefPtr<PathGraph>(new PathGraph(*pathnodes, *paths, "BENCH"));
  }

  // Also the number of the node added last, as node() raises it before using it.
  int32_t count = 0;
  RefPtr<Vector> pathnodes{new Vector("pathnodes")};
  RefPtr<Vector> paths{new Vector("paths")};
};

// A restaurant's floor: a walkway grid, the kitchen's rows worker only,
// with table, appliance and serve spots hanging off it.
constexpr int32_t WALK_COLUMNS = 12;
constexpr int32_t WALK_ROWS = 10;
constexpr int32_t KITCHEN_ROWS = 3;
constexpr int32_t SPOT_OFFSET = 20;

RefPtr<PathGraph> restaurantFloor() {
  FloorPlan plan;
  // Dividing by one more than the number of columns or rows leaves a margin on each side: 800 / 13
  // = 61 puts the columns at x 61 to 732, and 600 / 11 = 54 the rows at y 54 to 540.
  const int32_t dx = SCREEN_WIDTH / (WALK_COLUMNS + 1);
  const int32_t dy = SCREEN_HEIGHT / (WALK_ROWS + 1);
  for (int32_t row = 0; row < WALK_ROWS; ++row) {
    for (int32_t column = 0; column < WALK_COLUMNS; ++column) {
      plan.node(dx * (column + 1), dy * (row + 1),
                row < KITCHEN_ROWS ? "worker only" : "");
    }
  }
  // Follows the row by row order in which the nodes were just added: row 1, column 0 is node 13.
  auto walkNumber = [](int32_t row, int32_t column) {
    return row * WALK_COLUMNS + column + 1;
  };
  // Each node is joined to its right and lower neighbours alone, so no grid edge is added twice:
  // 110 across and 108 down.
  for (int32_t row = 0; row < WALK_ROWS; ++row) {
    for (int32_t column = 0; column < WALK_COLUMNS; ++column) {
      if (column + 1 < WALK_COLUMNS) {
        plan.edge(walkNumber(row, column), walkNumber(row, column + 1));
      }
      if (row + 1 < WALK_ROWS) {
        plan.edge(walkNumber(row, column), walkNumber(row + 1, column));
      }
    }
  }
  // The 120 walkway nodes leave 200 - 2 - 120 = 78 spots.
  const int32_t spots = FLOOR_NODES - NODES_APART - plan.count;
  for (int32_t s = 0; s < spots; ++s) {
    // 7 and 120 share no factor, so the 78 spots hang off 78 different walkway nodes: s = 17 gives
    // node 120, and s = 18 wraps round to node 7.
    const int32_t at = 1 + (s * 7) % (WALK_COLUMNS * WALK_ROWS);
    const int32_t row = (at - 1) / WALK_COLUMNS;
    const char *type = row < KITCHEN_ROWS ? "use appliance spot"
                       : s % 2 == 0       ? "table spot"
                                          : "customer serve";
    plan.node(dx * ((at - 1) % WALK_COLUMNS + 1) + SPOT_OFFSET,
              dy * (row + 1) + SPOT_OFFSET * (s % 3 - 1), type);
    // plan.count is the spot's own number here, so the edge must follow its node() call.
    plan.edge(at, plan.count);
  }
  plan.addNodesApart();
  return plan.build();
}

// Random points, each joined to the nearest earlier one, then the shortest
// further pairs up to about three edges a node.
RefPtr<PathGraph> geometricFloor() {
  Random random(GEOMETRIC_SEED, 0u);
  FloorPlan plan;
  std::vector<std::pair<int32_t, int32_t>> points;
  const int32_t joined = FLOOR_NODES - NODES_APART;
  for (int32_t n = 0; n < joined; ++n) {
    // The bound on x is 40 short of the screen's width, while the two nodes apart stand 10 and 20
    // from the right edge.
    points.emplace_back(random.nextInt(SCREEN_WIDTH - 40),
                        random.nextInt(SCREEN_HEIGHT));
    plan.node(points.back().first, points.back().second,
              random.nextInt(4) == 0 ? "worker only" : "");
  }
  // Takes indexes into points, one less than the node numbers, and uses the graph's own measure of
  // distance.
  auto distance = [&](int32_t a, int32_t b) {
    return PathGraph::distance(points[a].first, points[a].second,
                               points[b].first, points[b].second);
  };
  std::vector<std::vector<bool>> joinedPair(joined,
                                            std::vector<bool>(joined, false));
  int32_t edges = 0;
  // Joining each point to an earlier one connects all 198 with 197 edges. At equal distances the
  // earlier point is kept.
  for (int32_t n = 1; n < joined; ++n) {
    int32_t nearest = 0;
    for (int32_t m = 1; m < n; ++m) {
      if (distance(n, m) < distance(n, nearest)) {
        nearest = m;
      }
    }
    plan.edge(n + 1, nearest + 1);
    // Marked both ways round, so that the pair list below leaves out edges that exist already.
    joinedPair[n][nearest] = joinedPair[nearest][n] = true;
    ++edges;
  }
  std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> pairs;
  for (int32_t a = 0; a < joined; ++a) {
    for (int32_t b = a + 1; b < joined; ++b) {
      if (!joinedPair[a][b]) {
        pairs.push_back({distance(a, b), {a, b}});
      }
    }
  }
  // Pairs of equal distance are ordered by their indexes, which keeps the choice of edges fixed.
  std::sort(pairs.begin(), pairs.end());
  // An edge counts for both its ends, so three a node means 200 * 3 / 2 = 300 edges: 197 from the
  // joining above and up to 103 of the shortest pairs left. The edge between the nodes apart comes
  // on top.
  const int32_t wanted = FLOOR_NODES * 3 / 2;
  for (size_t i = 0; edges < wanted && i < pairs.size(); ++i, ++edges) {
    plan.edge(pairs[i].second.first + 1, pairs[i].second.second + 1);
  }
  plan.addNodesApart();
  return plan.build();
}

struct Figures {
  double sum = 0.0;
  double worst = 0.0;
  int64_t count = 0;

  void add(double microseconds) {
    sum += microseconds;
    worst = std::max(worst, microseconds);
    ++count;
  }
};

// Runs prepare before each run but outside the timed span, so resetting the cache or the walker
// does not count towards the figure.
double fastestRun(const std::function<void()> &prepare,
                  const std::function<void()> &work) {
  double fastest = 0.0;
  for (int32_t run = 0; run < RUNS_PER_PAIR; ++run) {
    prepare();
    auto start = std::chrono::steady_clock::now();
    work();
    auto end = std::chrono::steady_clock::now();
    double microseconds =
        std::chrono::duration<double, std::micro>(end - start).count();
    // The first run replaces the starting 0.0, which would otherwise stay the minimum.
    fastest = run == 0 ? microseconds : std::min(fastest, microseconds);
  }
  return fastest;
}

// A measure without samples prints a mean of 0.00 instead of dividing by zero.
void print(const std::string &floor, const char *measure,
           const Figures &figures) {
  std::printf("%s_%s_mean_us: %.2f\n", floor.c_str(), measure,
              figures.count > 0 ? figures.sum / figures.count : 0.0);
  std::printf("%s_%s_worst_us: %.2f\n", floor.c_str(), measure, figures.worst);
}

// Relies on the graph keeping its nodes in the order they were added, with the nodes apart last.
// The other 198 are measured in both directions, 198 * 197 = 39006 pairs, and each is also
// searched for a route to either node apart.
void measureFloor(const std::string &name, PathGraph &graph) {
  const auto &nodes = graph.getNodes();
  const auto joined = static_cast<int32_t>(nodes.size()) - NODES_APART;
  std::vector<PathNode *> route;
  // A search of another pair between runs empties the cache.
  PathNode *other = nodes[joined].get();
  // Starts from a node apart, which no timed search does, so it never asks for the pair being
  // timed.
  auto emptyCache = [&] { graph.findPath(route, other, other, 0); };
  Figures uncached;
  Figures noRoute;
  Figures cached;
  Figures walk;
  PathWalker walker;
  walker.graph = &graph;
  for (int32_t a = 0; a < joined; ++a) {
    for (int32_t b = 0; b < joined; ++b) {
      if (a == b) {
        continue;
      }
      PathNode *from = nodes[a].get();
      PathNode *to = nodes[b].get();
      uncached.add(fastestRun(emptyCache, [&] {
        graph.findPath(route, from, to, NODE_ORDER_QUEUE_PLACE);
      }));
      // Has to follow the uncached measurement: its last run left this pair as the latest search,
      // so even the first run here repeats it.
      cached.add(fastestRun(
          [] {},
          [&] { graph.findPath(route, from, to, NODE_ORDER_QUEUE_PLACE); }));
      // Worker-only nodes excluded: from the dining room a kitchen spot
      // has no route, and the walk falls back to any.
      walk.add(fastestRun(
          [&] {
            emptyCache();
            // The previous run's goTo() may have left the walker under way, so it is stopped and
            // put back on the start node each time.
            walker.walking = false;
            walker.arrive(from->number);
          },
          [&] { walker.goTo(to->number, NODE_WORKER_ONLY, true, 0, 0); }));
    }
    for (int32_t b = joined; b < static_cast<int32_t>(nodes.size()); ++b) {
      PathNode *from = nodes[a].get();
      PathNode *to = nodes[b].get();
      noRoute.add(
          fastestRun(emptyCache, [&] { graph.findPath(route, from, to, 0); }));
    }
  }
  print(name, "uncached", uncached);
  print(name, "no_route", noRoute);
  print(name, "cached", cached);
  print(name, "goto_with_fallback", walk);
}

} // namespace

int main() {
  std::printf("core: %d\n", pinToOneCore());
  RefPtr<PathGraph> restaurant = restaurantFloor();
  measureFloor("restaurant_floor", *restaurant);
  RefPtr<PathGraph> geometric = geometricFloor();
  measureFloor("geometric_floor", *geometric);
  return 0;
}
