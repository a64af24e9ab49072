#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "game/day/GameMode.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNodeType.h"
#include "platform/Files.h"
#include "tests/contentload/StagedContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The staff's walks: to an appliance, jar, register or the counter; to a
// table; anywhere else (entering, leaving, to a cleaner spot). Every walk
// keeps off the counter's queue places.
constexpr int32_t OBJECT_WALK_MASK = 619;
constexpr int32_t TABLE_WALK_MASK = 32884 | NODE_ORDER_QUEUE_PLACE;
constexpr int32_t FREE_WALK_MASK = NODE_ORDER_QUEUE_PLACE;
// A customer walks to the table spot nearest this far below its chair.
constexpr int32_t SPOT_BELOW_CHAIR = 85;
// A spot farther from its chair would have the customer sit down from afar.
constexpr int32_t FARTHEST_SPOT = 80;

// Who walks there: the worker, the cleaner or both.
constexpr uint32_t WORKER = 1;
constexpr uint32_t CLEANER = 2;
constexpr uint32_t STAFF[] = {WORKER, CLEANER};

struct Target {
  PathNode *node;
  int32_t excludedTypes;
  std::string what;
  uint32_t walkers = WORKER;
};

std::vector<std::filesystem::path> stagedLevelFiles() {
  std::vector<std::filesystem::path> files;
  for (GameMode mode : {GameMode::Career, GameMode::Scenario}) {
    std::filesystem::path folder = resolveDataPath(levelFolder(mode));
    if (!std::filesystem::is_directory(folder)) {
      continue;
    }
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".xml") {
        files.push_back(entry.path());
      }
    }
  }
  return files;
}

std::vector<PathNode *> nodesOfType(const PathGraph &graph, int32_t type) {
  std::vector<PathNode *> found;
  for (const auto &node : graph.getNodes()) {
    if (node->type == type) {
      found.push_back(node.get());
    }
  }
  return found;
}

// The node a placed object's staff walk to: its named node for an
// appliance, else the nearest node of the type.
PathNode *nodeNear(const PathGraph &graph, const Node &entry, int32_t type) {
  return graph.nodeNumbered(graph.nearestNodeOfType(
      entry.findValue("x").toInt(), entry.findValue("y").toInt(), type));
}

// What the staff walk to on this floor, each with the walk's mask.
std::vector<Target> staffTargets(const PathGraph &graph, const Node &level) {
  std::vector<Target> targets;
  auto addAll = [&](int32_t type, int32_t mask, const std::string &what,
                    uint32_t walkers) {
    for (PathNode *node : nodesOfType(graph, type)) {
      targets.push_back({node, mask, what, walkers});
    }
  };
  addAll(NODE_WORKER_START, FREE_WALK_MASK, "worker start", WORKER);
  addAll(NODE_CLEANER_ONLY_SPOT, FREE_WALK_MASK, "cleaner spot", CLEANER);
  addAll(NODE_USE_APPLIANCE_SPOT, OBJECT_WALK_MASK, "appliance spot", WORKER);
  addAll(NODE_CUSTOMER_SERVE, OBJECT_WALK_MASK, "serve spot", WORKER);
  addAll(NODE_TABLE_CLEAN_SPOT, TABLE_WALK_MASK, "table clean spot",
         WORKER | CLEANER);
  for (const RefPtr<Abstract> &item : level.findVector("appliances").children) {
    const Node &entry = asNode(item.get());
    std::string name = entry.findValue("type").toString();
    PathNode *node = graph.nodeForAppliance(name);
    EXPECT_NE(node, nullptr) << "no work node for " << name;
    if (node != nullptr) {
      EXPECT_EQ(node->type, NODE_USE_APPLIANCE_SPOT)
          << name << " worked from node " << node->number;
    }
    targets.push_back({node, OBJECT_WALK_MASK, name});
    // Where the worker hands over what the counter's customers ordered.
    PathNode *serve = nodeNear(graph, entry, NODE_CUSTOMER_SERVE);
    EXPECT_NE(serve, nullptr) << "no serve node for " << name;
    targets.push_back({serve, OBJECT_WALK_MASK, name + " serving"});
  }
  if (level.contains("OBJECT_REGISTER")) {
    PathNode *node = nodeNear(graph, level.findNode("OBJECT_REGISTER"),
                              NODE_USE_APPLIANCE_SPOT);
    EXPECT_NE(node, nullptr) << "no work node for the register";
    targets.push_back({node, OBJECT_WALK_MASK, "register"});
  }
  for (const RefPtr<Abstract> &item : level.findVector("tables").children) {
    PathNode *node = nodeNear(graph, asNode(item.get()), NODE_TABLE_CLEAN_SPOT);
    EXPECT_NE(node, nullptr) << "no clean spot for a table";
    targets.push_back({node, TABLE_WALK_MASK, "table", WORKER | CLEANER});
  }
  return targets;
}

} // namespace

TEST_F(StagedContent, EveryWalkGraphLetsTheStaffReachTheirTargets) {
  int32_t graphs = 0;
  for (const std::filesystem::path &file : stagedLevelFiles()) {
    SCOPED_TRACE(file.string());
    RefPtr<Document> document(new Document(""));
    ASSERT_TRUE(document->loadFile(file.string()));
    const Node &level = document->findNode(file.stem().string());
    const Vector &pathnodes = level.findVector("pathnodes");
    if (pathnodes.count() == 0) {
      continue;
    }
    ++graphs;
    RefPtr<PathGraph> graph(new PathGraph(pathnodes, level.findVector("paths"),
                                          file.stem().string()));
    std::vector<PathNode *> entrySpots =
        nodesOfType(*graph, NODE_WORKER_ENTRY_SPOT);
    EXPECT_FALSE(entrySpots.empty());
    EXPECT_FALSE(nodesOfType(*graph, NODE_WORKER_START).empty());
    EXPECT_FALSE(nodesOfType(*graph, NODE_CLEANER_ONLY_SPOT).empty());
    // Each of the staff walks from wherever its last walk ended: an entry
    // spot or any of its targets.
    std::vector<Target> targets = staffTargets(*graph, level);
    std::vector<PathNode *> route;
    for (uint32_t walker : STAFF) {
      std::vector<PathNode *> starts = entrySpots;
      for (const Target &target : targets) {
        if (target.node != nullptr && (target.walkers & walker) != 0 &&
            std::find(starts.begin(), starts.end(), target.node) ==
                starts.end()) {
          starts.push_back(target.node);
        }
      }
      for (const Target &target : targets) {
        if (target.node == nullptr || (target.walkers & walker) == 0) {
          continue;
        }
        for (PathNode *start : starts) {
          if (start == target.node) {
            continue;
          }
          graph->findPath(route, start, target.node, target.excludedTypes);
          EXPECT_FALSE(route.empty())
              << target.what << " " << target.node->number << " from "
              << start->number;
        }
      }
    }
    for (const Target &target : targets) {
      if (target.node == nullptr) {
        continue;
      }
      for (PathNode *entry : entrySpots) {
        if (entry == target.node) {
          continue;
        }
        // The walk home at the end of the day.
        graph->findPath(route, target.node, entry, FREE_WALK_MASK);
        EXPECT_FALSE(route.empty()) << "entry spot " << entry->number
                                    << " from " << target.node->number;
      }
    }
  }
  EXPECT_GT(graphs, 0);
}

TEST_F(StagedContent, EveryChairHasATableSpotOfItsOwnBesideIt) {
  for (const std::filesystem::path &file : stagedLevelFiles()) {
    SCOPED_TRACE(file.string());
    RefPtr<Document> document(new Document(""));
    ASSERT_TRUE(document->loadFile(file.string()));
    const Node &level = document->findNode(file.stem().string());
    RefPtr<PathGraph> graph(new PathGraph(level.findVector("pathnodes"),
                                          level.findVector("paths"),
                                          file.stem().string()));
    // Tables of different days share no place, so every chair of the
    // level is looked at together.
    std::map<int32_t, int32_t> chairsOfSpot;
    for (const RefPtr<Abstract> &item : level.findVector("tables").children) {
      const Node &table = asNode(item.get());
      std::string type = table.findValue("type").toString();
      RefPtr<Node> description = properties().findNode(type);
      ASSERT_TRUE(description) << type;
      for (const RefPtr<Abstract> &seat :
           description->findVector("Chairs").children) {
        int32_t x = table.findValue("x").toInt() +
                    asNode(seat.get()).findValue("x").toInt();
        int32_t y = table.findValue("y").toInt() +
                    asNode(seat.get()).findValue("y").toInt() +
                    SPOT_BELOW_CHAIR;
        int32_t spot = graph->nearestNodeOfType(x, y, NODE_TABLE_SPOT);
        ASSERT_NE(spot, 0) << type << " at " << x << ", " << y;
        PathNode *node = graph->nodeNumbered(spot);
        EXPECT_LT(std::hypot(node->x - x, node->y - y), FARTHEST_SPOT)
            << type << " chair at " << x << ", " << y;
        EXPECT_EQ(++chairsOfSpot[spot], 1)
            << "spot " << spot << " serves two chairs";
      }
    }
  }
}
