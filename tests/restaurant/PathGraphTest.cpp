/*
 * Checks how PathGraph reads its nodes and edges, measures edges, picks nodes by position, type or
 * appliance, and searches routes. Small graphs with results worked out by hand pin single rules:
 * the order of neighbour lists, truncated lengths, masks and the cached last pair. The last test
 * runs random graphs through findPath and through a plain enumeration that serves as the model.
 * Both remember the last route they found, so they must be asked the same queries in the same
 * order, and a graph reused for several queries carries state from one to the next.
 */
#include "game/restaurant/PathGraph.h"
#include "engine/core/Document.h"
#include "engine/core/Random.h"
#include "game/restaurant/PathNodeType.h"
#include "tests/restaurant/WalkGraphFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps the list's own order, so the expected vectors also check the order of neighbours, on which
// the choice of route depends.
std::vector<int32_t> neighbourNumbers(const PathNode &node) {
  std::vector<int32_t> numbers;
  for (const PathNode::Neighbour &neighbour : node.neighbours) {
    numbers.push_back(neighbour.node->number);
  }
  return numbers;
}

// Searches by node numbers and answers in numbers. The graph stays the same between calls, so a
// call can be answered from the route an earlier one left in the cache.
std::vector<int32_t> route(PathGraph &graph, int32_t from, int32_t to,
                           int32_t excludedTypes = 0) {
  std::vector<PathNode *> found;
  graph.findPath(found, graph.nodeNumbered(from), graph.nodeNumbered(to),
                 excludedTypes);
  return numbersOf(found);
}

// The route search word for word: a depth-first walk over simple paths
// that records a route wherever a node's list reaches the target, tries no
// later neighbour there, and keeps the first of the shortest routes. The
// last pair asked for is cached whatever the mask.
class EnumeratingSearch {
public:
  std::vector<PathNode *> findPath(PathNode *from, PathNode *to,
                                   int32_t excludedTypes) {
    // The mask is not compared: a route found under one mask is returned for the same pair under
    // another. The reversed pair counts as a new one.
    if (from == cachedFrom && to == cachedTo) {
      return cachedRoute;
    }
    // What is left from the last search must go first, or routes to another target would compete.
    // The target and the mask are members because they stay fixed through the recursion.
    recorded.clear();
    target = to;
    mask = excludedTypes;
    descend(from, {}, 0);
    // Returns before the cache is written, so a failed search leaves the earlier pair and its
    // route in place, and the failed pair is searched again next time.
    if (recorded.empty()) {
      return {};
    }
    // Starts at the largest value so that the first candidate is taken. The strict comparison then
    // keeps the earlier of two equal routes, which makes the order of recording decide ties.
    int64_t shortest = std::numeric_limits<int64_t>::max();
    std::vector<PathNode *> chosen;
    for (const Recorded &candidate : recorded) {
      if (candidate.length < shortest) {
        shortest = candidate.length;
        chosen = candidate.route;
      }
    }
    cachedFrom = from;
    cachedTo = to;
    cachedRoute = chosen;
    return chosen;
  }

private:
  struct Recorded {
    std::vector<PathNode *> route;
    int64_t length;
  };

  // The path is passed by value, so each branch extends its own copy and nothing has to be removed
  // on the way back. The length is the sum of the edges up to this node.
  void descend(PathNode *node, std::vector<PathNode *> path, int64_t length) {
    path.push_back(node);
    for (const PathNode::Neighbour &neighbour : node->neighbours) {
      // Tested before the path and the mask, so a target of a masked type is still reached. It
      // also lets a search from a node to itself succeed by a detour: with one edge 1-2, the
      // search from 1 to 1 records 1, 2, 1.
      if (neighbour.node == target) {
        std::vector<PathNode *> found = path;
        found.push_back(target);
        recorded.push_back({found, length + neighbour.length});
        // Skips just the neighbours after the target; those before it have already been followed.
        // A list {3, 2} with target 2 can record a way by 3 and then the direct one, while {2, 3}
        // records the direct one alone.
        return;
      }
      // Leaving out nodes already on the path makes the recursion end on graphs with cycles. The
      // number of simple paths grows very fast with the nodes, so this search suits small graphs
      // only.
      if (std::find(path.begin(), path.end(), neighbour.node) == path.end() &&
          (neighbour.node->type & mask) == 0) {
        descend(neighbour.node, path, length + neighbour.length);
      }
    }
  }

  std::vector<Recorded> recorded;
  PathNode *target = nullptr;
  int32_t mask = 0;
  PathNode *cachedFrom = nullptr;
  PathNode *cachedTo = nullptr;
  std::vector<PathNode *> cachedRoute;
};

// A few types, so that masks cut some ways and leave others.
const std::vector<std::string> RANDOM_TYPES = {"", "order queue place",
                                               "worker only", "customer serve"};

} // namespace

// Each known text gives a bit of its own, so types can be combined in a mask. Another case, a
// trailing space or a mere beginning of a text gives 0, the same as no text.
TEST(PathGraph, TypeTextsMatchExactly) {
  struct Case {
    const char *text;
    int32_t type;
  };
  const Case cases[] = {
      {"customer start", 1},
      {"customer exit", 2},
      {"order queue front", 4},
      {"order queue place", 8},
      {"order queue back", 16},
      {"customer in", 32},
      {"customer out", 64},
      {"worker start", 128},
      {"customer serve", 256},
      {"table spot", 512},
      {"use appliance spot", 1024},
      {"table clean spot", 2048},
      {"worker only", 4096},
      {"worker entry spot", 8192},
      {"cleaner only spot", 16384},
      {"going to queue", 32768},
      {"Customer start", 0},
      {"customer start ", 0},
      {"customer", 0},
      {"", 0},
  };
  WalkGraphBuilder builder;
  int32_t number = 1;
  for (const Case &c : cases) {
    builder.node(number++, 0, 0, c.text);
  }
  RefPtr<PathGraph> graph = builder.build();
  // Compares by position, which relies on the graph keeping its nodes in the order they were
  // added.
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(graph->getNodes()[i]->type, cases[i].type) << cases[i].text;
  }
}

TEST(PathGraph, ReadsTheLevelFileLists) {
  // Hexadecimal numbers, an entry that is no node, an edge named twice and
  // once reversed, edges to numbers no node has, an edge from a node to
  // itself.
  RefPtr<Document> level(new Document(""));
  // Fields appear both as child elements and as attributes, and both forms must read alike. "#1A"
  // is 16 + 10 = 26 and "#10" is 16; the edge list writes the same number as "#1a".
  ASSERT_TRUE(level->loadText(R"(<level><Node id="L">
    <Vector id="pathnodes">
      <Node><String id="type" value="table spot"/><String id="number" value="#1A"/>
        <String id="x" value="#10"/><Integer id="y" value="4"/>
        <String id="appliance1" value="OVEN"/></Node>
      <Node type="worker only" number="2" x="3" y="0" appliance2="COUNTER"/>
      <Integer value="7"/>
      <Node number="3" x="19" y="7"/>
    </Vector>
    <Vector id="paths">
      <Node><String id="node1" value="#1a"/><String id="node2" value="2"/></Node>
      <Node node1="2" node2="26"/>
      <Node node1="26" node2="2"/>
      <Node node1="2" node2="99"/>
      <Node node1="98" node2="97"/>
      <Node node1="3" node2="3"/>
      <Node node1="3" node2="26"/>
      <Integer value="5"/>
    </Vector>
  </Node></level>)"));
  Node &levelNode = level->findNode("L");
  PathGraph graph(levelNode.findVector("pathnodes"),
                  levelNode.findVector("paths"), "L");
  const auto &nodes = graph.getNodes();
  // Four, because the bare Integer entry takes a place in the list too.
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0]->number, 26);
  EXPECT_EQ(nodes[0]->x, 16);
  EXPECT_EQ(nodes[0]->y, 4);
  EXPECT_EQ(nodes[0]->type, NODE_TABLE_SPOT);
  EXPECT_EQ(nodes[0]->appliance1, "OVEN");
  EXPECT_EQ(nodes[0]->appliance2, "");
  EXPECT_EQ(nodes[1]->type, NODE_WORKER_ONLY);
  EXPECT_EQ(nodes[1]->appliance2, "COUNTER");
  // The entry that is no node: number 0 at (0, 0), of no type.
  EXPECT_EQ(nodes[2]->number, 0);
  EXPECT_EQ(nodes[2]->x, 0);
  EXPECT_EQ(nodes[2]->type, NODE_NO_TYPE);
  // Node 26 is named in three edges with node 2, yet lists it once. Neighbours stand in the order
  // of the edges: 2 from the first, 3 from a later one.
  EXPECT_EQ(neighbourNumbers(*nodes[0]), (std::vector<int32_t>{2, 3}));
  // The entry "5" of paths is no node: an edge between two nodes numbered
  // 0.
  EXPECT_EQ(neighbourNumbers(*nodes[1]), (std::vector<int32_t>{26}));
  // Both ends of the edge read as 0, so the node numbered 0 becomes its own neighbour, and is
  // listed once rather than once for each end.
  EXPECT_EQ(neighbourNumbers(*nodes[2]), (std::vector<int32_t>{0}));
  EXPECT_EQ(neighbourNumbers(*nodes[3]), (std::vector<int32_t>{3, 26}));
  // Lengths: (16, 4) to (3, 0) is 13.6 long, (19, 7) to (16, 4) is 4.24.
  EXPECT_EQ(nodes[0]->neighbours[0].length, 13);
  EXPECT_EQ(nodes[0]->neighbours[1].length, 4);
}

// Lengths are whole numbers: 1 to 2 is exactly 5, and 2 to 3 is the root of 2 cut to 1. Nodes 1
// and 3 get -1 although a route joins them, since this measures one edge and not a way through
// others.
TEST(PathGraph, PathLengthOfSameNodeNeighbourAndStranger) {
  RefPtr<PathGraph> graph = WalkGraphBuilder()
                                .node(1, 0, 0)
                                .node(2, 3, 4)
                                .node(3, 4, 5)
                                .node(4, 100, 100)
                                .edge(1, 2)
                                .edge(2, 3)
                                .build();
  struct Case {
    int32_t a, b, length;
  };
  for (const Case &c : {Case{1, 1, 0}, Case{1, 2, 5}, Case{2, 1, 5},
                        Case{2, 3, 1}, Case{1, 3, -1}, Case{1, 4, -1}}) {
    EXPECT_EQ(
        graph->pathLength(graph->nodeNumbered(c.a), graph->nodeNumbered(c.b)),
        c.length)
        << c.a << " " << c.b;
  }
}

TEST(PathGraph, NearestNodesTakeTheFirstOfATieAndNothingFromFarAway) {
  RefPtr<PathGraph> graph = WalkGraphBuilder()
                                .node(5, 10, 0, "table spot")
                                .node(6, -10, 0, "customer serve")
                                .node(7, 0, 10, "customer serve")
                                .node(8, 0, 9998, "table spot")
                                .build();
  struct Case {
    int32_t x, y, type, nearest;
  };
  // A type of -1 asks for the nearest node of any type, and an answer of 0 means none. From (0, 1)
  // node 7 is 9 away and node 6 a little over 10. The reach ends below 9999: y = 19996 is 9998
  // from node 8 and finds it, y = 19997 does not. In the last case the differences to the nodes do
  // not fit in 32 bits, and the answer must still be none.
  const Case cases[] = {
      // Both at distance 10: the earlier in the file.
      {0, 0, -1, 5},
      {0, 0, NODE_CUSTOMER_SERVE, 6},
      {0, 1, NODE_CUSTOMER_SERVE, 7},
      {0, 0, NODE_WORKER_ONLY, 0},
      // 9999 away from node 8 and farther from the rest: none.
      {0, 19997, -1, 0},
      {0, 19996, NODE_TABLE_SPOT, 8},
      {0, 19997, NODE_TABLE_SPOT, 0},
      {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
       -1, 0},
  };
  for (const Case &c : cases) {
    int32_t nearest = c.type < 0 ? graph->nearestNode(c.x, c.y)
                                 : graph->nearestNodeOfType(c.x, c.y, c.type);
    EXPECT_EQ(nearest, c.nearest) << c.x << ", " << c.y << " type " << c.type;
  }
}

TEST(PathGraph, NodesForAppliancesAndRandomNodesOfAType) {
  RefPtr<PathGraph> graph = WalkGraphBuilder()
                                .node(1, 0, 0, "worker entry spot")
                                .node(2, 0, 0, "use appliance spot", "", "OVEN")
                                .node(3, 0, 0, "use appliance spot", "OVEN")
                                .node(4, 0, 0, "worker entry spot", "STOVE")
                                .node(5, 0, 0, "worker entry spot")
                                .build();
  // Nodes 2 and 3 both name OVEN, in different appliance fields; the earlier node wins, whichever
  // field holds the name.
  EXPECT_EQ(graph->nodeForAppliance("OVEN")->number, 2);
  EXPECT_EQ(graph->nodeForAppliance("STOVE")->number, 4);
  EXPECT_EQ(graph->nodeForAppliance("oven"), nullptr);
  // Every node without an appliance has the empty name; it names none.
  EXPECT_EQ(graph->nodeForAppliance(""), nullptr);

  // Asked before the shared generator is created below: with no node of the type there is nothing
  // to draw.
  EXPECT_EQ(graph->randomNodeOfType(NODE_CUSTOMER_EXIT), nullptr);
  // The shared generator and the local one get the same seed, so the local one foretells each
  // draw. This holds while a call to randomNodeOfType takes exactly one number; an extra draw
  // would put the two out of step.
  Random::create(16);
  Random expected(16, 0);
  const int32_t entrySpots[] = {1, 4, 5};
  std::vector<int32_t> drawn(3, 0);
  for (int i = 0; i < 300; ++i) {
    // Taken as unsigned before the remainder, since a negative number would give a negative index.
    // The remainder by 3 picks among the matching nodes 1, 4 and 5 in their order.
    uint32_t draw = static_cast<uint32_t>(expected.next(32)) % 3;
    int32_t number = graph->randomNodeOfType(NODE_WORKER_ENTRY_SPOT)->number;
    ASSERT_EQ(number, entrySpots[draw]);
    ++drawn[draw];
  }
  // About 100 of the 300 draws are expected for each node; more than 70 shows that none is
  // neglected.
  EXPECT_GT(*std::min_element(drawn.begin(), drawn.end()), 70);
  // The instance is shared by the whole process and would otherwise remain for later tests.
  Random::releaseInstance();
}

TEST(PathGraph, RoutesStopAtTheFirstNodeReachingTheTarget) {
  // Truncated lengths make the way round 3 shorter than the straight edge:
  // 1 (0, 0) to 2 (3, 3) is 4 long, by 3 at (1, 1) it is 1 + 2.
  struct Case {
    std::vector<std::pair<int32_t, int32_t>> edges;
    int32_t from;
    std::vector<int32_t> route;
  };
  // Cases come in pairs with the same edges in another order. Node 4 lies 10 from node 1, so the
  // third route, 4-1-2, is 10 + 4 = 14 long although 4-1-3-2 would be 13.
  const Case cases[] = {
      // The target first in the start's list: no other way is tried.
      {{{1, 2}, {1, 3}, {3, 2}}, 1, {1, 2}},
      {{{1, 3}, {1, 2}, {3, 2}}, 1, {1, 3, 2}},
      // From 4 the list of 1 reaches 2 before 3: 4-1-2, the longer.
      {{{4, 1}, {1, 2}, {1, 3}, {3, 2}}, 4, {4, 1, 2}},
      {{{4, 1}, {1, 3}, {1, 2}, {3, 2}}, 4, {4, 1, 3, 2}},
  };
  for (const Case &c : cases) {
    WalkGraphBuilder builder;
    builder.node(1, 0, 0).node(2, 3, 3).node(3, 1, 1).node(4, 0, -10);
    // The order of these calls is what a case varies, because it sets the order of the neighbour
    // lists.
    for (auto [a, b] : c.edges) {
      builder.edge(a, b);
    }
    RefPtr<PathGraph> graph = builder.build();
    EXPECT_EQ(route(*graph, c.from, 2), c.route) << c.route.size();
  }
}

TEST(PathGraph, MasksAndTheCacheOfTheLastPair) {
  // 1-2-3 short through a worker-only node, 1-4-3 long.
  RefPtr<PathGraph> graph = WalkGraphBuilder()
                                .node(1, 0, 0)
                                .node(2, 10, 0, "worker only")
                                .node(3, 20, 0, "worker only")
                                .node(4, 10, 40)
                                .edge(1, 2)
                                .edge(2, 3)
                                .edge(1, 4)
                                .edge(4, 3)
                                .build();
  // The short way is 10 + 10 = 20 and the long one 41 + 41 = 82. The mask shuts out node 2 in
  // between, but not the target 3, which has the same type. The checks from here on depend on
  // their order, as each success replaces the cached pair.
  EXPECT_EQ(route(*graph, 1, 3, NODE_WORKER_ONLY),
            (std::vector<int32_t>{1, 4, 3}));
  // The same pair with another mask: the cached route.
  EXPECT_EQ(route(*graph, 1, 3, 0), (std::vector<int32_t>{1, 4, 3}));
  // The reversed pair is not the cached one, so a new search runs and finds the short way.
  EXPECT_EQ(route(*graph, 3, 1, 0), (std::vector<int32_t>{3, 2, 1}));
  // Start and target are never masked; a masked way alone gives nothing,
  // and the failure keeps the cache.
  EXPECT_EQ(route(*graph, 2, 3, NODE_WORKER_ONLY),
            (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(route(*graph, 4, 2, NODE_WORKER_ONLY | NODE_CUSTOMER_START),
            (std::vector<int32_t>{4, 1, 2}));
  // Changes the live graph, so that from here node 1 falls under the mask. Node 4 still reaches
  // it, as a target.
  graph->getNodes()[0]->type = NODE_CUSTOMER_START;
  EXPECT_EQ(route(*graph, 4, 1, NODE_WORKER_ONLY | NODE_CUSTOMER_START),
            (std::vector<int32_t>{4, 1}));
  // Both neighbours of 2, nodes 1 and 3, are now masked. Since the failure is not cached, the same
  // pair can succeed below without a mask, by two routes of 10 + 41 = 51 each.
  EXPECT_EQ(route(*graph, 2, 4, NODE_WORKER_ONLY | NODE_CUSTOMER_START),
            (std::vector<int32_t>{}));
  // Of the two equal routes the first recorded.
  EXPECT_EQ(route(*graph, 2, 4, 0), (std::vector<int32_t>{2, 1, 4}));
}

TEST(PathGraph, AgreesWithTheEnumerationOnSmallRandomGraphs) {
  // The fixed seed repeats the same graphs in every run, so a trial named in a failure can be
  // found again.
  Random random(3141, 0);
  // The 4000 trials of 6 queries make 24000 searches. At the end the routes found must lie between
  // 6000 and 18000, or the agreement would rest mostly on one kind of answer.
  int32_t routesFound = 0;
  int32_t searches = 0;
  for (int32_t trial = 0; trial < 4000; ++trial) {
    const int32_t nodeCount = 1 + random.nextInt(9);
    WalkGraphBuilder builder;
    // A small grid: nodes share spots, and equal routes are common.
    const int32_t spacing = 1 + random.nextInt(3) * 10;
    for (int32_t n = 1; n <= nodeCount; ++n) {
      builder.node(n, random.nextInt(4) * spacing, random.nextInt(4) * spacing,
                   RANDOM_TYPES[random.nextInt(4)]);
    }
    // Both ends are drawn freely, so doubled edges, edges from a node to itself and separate parts
    // of the graph occur.
    const int32_t edgeCount = random.nextInt(nodeCount * 3);
    for (int32_t e = 0; e < edgeCount; ++e) {
      builder.edge(1 + random.nextInt(nodeCount),
                   1 + random.nextInt(nodeCount));
    }
    RefPtr<PathGraph> graph = builder.build();
    // Made anew with each graph, so both caches start empty. The six queries below then keep them
    // in step, including queries that repeat a pair with another mask.
    EnumeratingSearch enumeration;
    for (int32_t query = 0; query < 6; ++query) {
      PathNode *from = graph->getNodes()[random.nextInt(nodeCount)].get();
      // Often a neighbour of the start, sometimes the start itself.
      PathNode *to = graph->getNodes()[random.nextInt(nodeCount)].get();
      // An empty list has no neighbour to draw, so the random target stands.
      if (random.nextBoolean() && !from->neighbours.empty()) {
        to = from->neighbours[random.nextInt(static_cast<int32_t>(
                                  from->neighbours.size()))]
                 .node;
      }
      // Half the searches have no mask. The others take a value up to 8191, which covers the bits
      // of the types used here, up to 4096 for worker only.
      const int32_t mask = random.nextBoolean() ? 0 : random.nextInt(1 << 13);
      std::vector<PathNode *> found;
      graph->findPath(found, from, to, mask);
      std::vector<PathNode *> expected = enumeration.findPath(from, to, mask);
      // Numbers are compared first for a readable message; the nodes themselves must then be the
      // same objects.
      ASSERT_EQ(numbersOf(found), numbersOf(expected))
          << "trial " << trial << " from " << from->number << " to "
          << to->number << " mask " << mask;
      ASSERT_EQ(found, expected);
      routesFound += found.empty() ? 0 : 1;
      ++searches;
    }
  }
  // Both outcomes are well represented.
  EXPECT_GT(routesFound, searches / 4);
  EXPECT_LT(routesFound, searches * 3 / 4);
}
