#include "game/restaurant/PathGraph.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "game/restaurant/PathNodeType.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

const TypeRecord PathGraph::typeRecord = {&RefCounted::typeRecord};

namespace {

constexpr int64_t UNREACHED = std::numeric_limits<int64_t>::max();

int32_t integerOf(const Node &node, const char *name) {
  return node.findValue(name).toInt();
}

std::string textOf(const Node &node, const char *name) {
  return node.findValue(name).toString();
}

} // namespace

PathGraph::PathGraph(const Vector &pathnodes, const Vector &paths,
                     const std::string & /*levelName*/) {
  for (const RefPtr<Abstract> &item : pathnodes.children) {
    const Node &entry = asNode(item.get());
    auto node = std::make_unique<PathNode>();
    node->number = integerOf(entry, "number");
    node->x = integerOf(entry, "x");
    node->y = integerOf(entry, "y");
    node->type = pathNodeTypeOf(textOf(entry, "type"));
    node->appliance1 = textOf(entry, "appliance1");
    node->appliance2 = textOf(entry, "appliance2");
    node->graphIndex = static_cast<int32_t>(nodes.size());
    nodes.push_back(std::move(node));
  }
  for (const RefPtr<Abstract> &item : paths.children) {
    const Node &entry = asNode(item.get());
    PathNode *a = nodeNumbered(integerOf(entry, "node1"));
    PathNode *b = nodeNumbered(integerOf(entry, "node2"));
    if (a != nullptr && b != nullptr) {
      addEdge(a, b);
    }
  }
}

PathGraph::~PathGraph() = default;

int32_t PathGraph::distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // In double: the squares of int32 differences overflow every integer.
  double dx = static_cast<double>(x2) - x1;
  double dy = static_cast<double>(y2) - y1;
  double length = std::sqrt(dx * dx + dy * dy);
  return length >= std::numeric_limits<int32_t>::max()
             ? std::numeric_limits<int32_t>::max()
             : static_cast<int32_t>(length);
}

void PathGraph::addEdge(PathNode *a, PathNode *b) {
  int32_t length = distance(a->x, a->y, b->x, b->y);
  if (a->neighbourEntry(b) == nullptr) {
    a->neighbours.push_back({b, length});
  }
  if (b->neighbourEntry(a) == nullptr) {
    b->neighbours.push_back({a, length});
  }
}

PathNode *PathGraph::nodeForAppliance(const std::string &name) const {
  if (name.empty()) {
    return nullptr;
  }
  for (const auto &node : nodes) {
    if (node->appliance1 == name || node->appliance2 == name) {
      return node.get();
    }
  }
  return nullptr;
}

PathNode *PathGraph::randomNodeOfType(int32_t type) const {
  auto ofType = [type](const auto &node) { return node->type == type; };
  auto count =
      static_cast<uint32_t>(std::count_if(nodes.begin(), nodes.end(), ofType));
  if (count == 0) {
    return nullptr;
  }
  Random *random = Random::instance();
  uint32_t draw =
      random != nullptr ? static_cast<uint32_t>(random->next(32)) % count : 0;
  for (const auto &node : nodes) {
    if (ofType(node) && draw-- == 0) {
      return node.get();
    }
  }
  return nullptr;
}

int32_t PathGraph::nearestNode(int32_t x, int32_t y) const {
  int32_t best = NEAREST_SEARCH_LIMIT;
  int32_t number = 0;
  for (const auto &node : nodes) {
    int32_t d = distance(x, y, node->x, node->y);
    if (d < best) {
      best = d;
      number = node->number;
    }
  }
  return number;
}

int32_t PathGraph::nearestNodeOfType(int32_t x, int32_t y, int32_t type) const {
  int32_t best = NEAREST_SEARCH_LIMIT;
  int32_t number = 0;
  for (const auto &node : nodes) {
    if (node->type != type) {
      continue;
    }
    int32_t d = distance(x, y, node->x, node->y);
    if (d < best) {
      best = d;
      number = node->number;
    }
  }
  return number;
}

PathNode *PathGraph::nodeNumbered(int32_t number) const {
  for (const auto &node : nodes) {
    if (node->number == number) {
      return node.get();
    }
  }
  return nullptr;
}

int32_t PathGraph::pathLength(const PathNode *a, const PathNode *b) const {
  if (a == b) {
    return 0;
  }
  const PathNode::Neighbour *edge = a->neighbourEntry(b);
  return edge != nullptr ? edge->length : -1;
}

void PathGraph::findPath(std::vector<PathNode *> &route, PathNode *from,
                         PathNode *to, int32_t excludedTypes) {
  route.clear();
  if (from == cachedFrom && to == cachedTo) {
    route = cachedRoute;
    return;
  }
  if (from == nullptr || to == nullptr) {
    return;
  }
  if (searchRoute(route, from, to, excludedTypes)) {
    cachedFrom = from;
    cachedTo = to;
    cachedRoute = route;
  }
}

// The routes are those a depth-first walk over simple paths from `from`
// records: at each node it tries the neighbours in list order, entering
// those off its path and outside the mask, until it meets `to`; there it
// records the path plus `to` and tries no later neighbour. Of the shortest
// routes the first recorded wins, which is the one whose sequence of
// neighbour-list positions is smallest (reaching `to` from a node comes
// after trying the neighbours listed before it).
//
// That route is found without the walk: lengths from `from` over the edges
// the walk may take, then the nodes from which a shortest route goes on,
// then a greedy descent taking at each node the first neighbour that still
// leads on. A step of positive length cannot lead back onto the route (the
// length from `from` only grows along a shortest route); only where nodes
// share one spot does the descent check that the way on avoids the route.
bool PathGraph::searchRoute(std::vector<PathNode *> &route, PathNode *from,
                            PathNode *to, int32_t excludedTypes) {
  const auto count = static_cast<int32_t>(nodes.size());
  SearchTables &t = tables;
  t.distanceFromStart.assign(count, UNREACHED);
  t.targetSlot.resize(count);
  t.onShortestWay.assign(count, 0);
  t.onRoute.assign(count, 0);
  t.seenMark.resize(count, 0);
  for (int32_t i = 0; i < count; ++i) {
    const PathNode &node = *nodes[i];
    const PathNode::Neighbour *entry = node.neighbourEntry(to);
    t.targetSlot[i] =
        static_cast<int32_t>(entry != nullptr ? entry - node.neighbours.data()
                                              : node.neighbours.size());
  }

  // Lengths from the start over the edges the walk may take.
  t.queue.clear();
  t.distanceFromStart[from->graphIndex] = 0;
  t.queue.emplace_back(0, from->graphIndex);
  auto later = std::greater<std::pair<int64_t, int32_t>>();
  int64_t shortest = UNREACHED;
  while (!t.queue.empty()) {
    std::pop_heap(t.queue.begin(), t.queue.end(), later);
    auto [length, index] = t.queue.back();
    t.queue.pop_back();
    if (length > t.distanceFromStart[index]) {
      continue;
    }
    const PathNode &node = *nodes[index];
    const int32_t slot = t.targetSlot[index];
    if (slot < static_cast<int32_t>(node.neighbours.size())) {
      shortest = std::min(shortest, length + node.neighbours[slot].length);
    }
    for (int32_t s = 0; s < slot; ++s) {
      if (!mayEnter(node, s, from, excludedTypes)) {
        continue;
      }
      const PathNode::Neighbour &next = node.neighbours[s];
      int64_t reached = length + next.length;
      int64_t &known = t.distanceFromStart[next.node->graphIndex];
      if (reached < known) {
        known = reached;
        t.queue.emplace_back(reached, next.node->graphIndex);
        std::push_heap(t.queue.begin(), t.queue.end(), later);
      }
    }
  }
  if (shortest == UNREACHED) {
    return false;
  }

  // The edges that keep a route shortest, listed by their far end.
  t.firstPredecessor.assign(count + 1, 0);
  t.predecessors.clear();
  auto forEachTightEdge = [&](auto &&visit) {
    for (int32_t i = 0; i < count; ++i) {
      if (t.distanceFromStart[i] == UNREACHED) {
        continue;
      }
      const PathNode &node = *nodes[i];
      for (int32_t s = 0; s < t.targetSlot[i]; ++s) {
        const PathNode::Neighbour &next = node.neighbours[s];
        if (mayEnter(node, s, from, excludedTypes) &&
            t.distanceFromStart[i] + next.length ==
                t.distanceFromStart[next.node->graphIndex]) {
          visit(i, next.node->graphIndex);
        }
      }
    }
  };
  forEachTightEdge(
      [&](int32_t, int32_t end) { ++t.firstPredecessor[end + 1]; });
  for (int32_t i = 0; i < count; ++i) {
    t.firstPredecessor[i + 1] += t.firstPredecessor[i];
  }
  t.predecessors.resize(t.firstPredecessor[count]);
  {
    std::vector<int32_t> &fill = t.pending;
    fill.assign(t.firstPredecessor.begin(), t.firstPredecessor.end() - 1);
    forEachTightEdge([&](int32_t start, int32_t end) {
      t.predecessors[fill[end]++] = start;
    });
  }

  // The nodes from which a shortest route goes on.
  t.pending.clear();
  for (int32_t i = 0; i < count; ++i) {
    if (t.distanceFromStart[i] != UNREACHED &&
        endsShortestRoute(*nodes[i], shortest)) {
      t.onShortestWay[i] = 1;
      t.pending.push_back(i);
    }
  }
  while (!t.pending.empty()) {
    int32_t index = t.pending.back();
    t.pending.pop_back();
    for (int32_t p = t.firstPredecessor[index];
         p < t.firstPredecessor[index + 1]; ++p) {
      int32_t before = t.predecessors[p];
      if (!t.onShortestWay[before]) {
        t.onShortestWay[before] = 1;
        t.pending.push_back(before);
      }
    }
  }

  // The greedy descent.
  route.push_back(from);
  t.onRoute[from->graphIndex] = 1;
  PathNode *current = from;
  for (;;) {
    const int32_t index = current->graphIndex;
    PathNode *chosen = nullptr;
    for (int32_t s = 0; s < t.targetSlot[index] && chosen == nullptr; ++s) {
      const PathNode::Neighbour &next = current->neighbours[s];
      const int32_t nextIndex = next.node->graphIndex;
      if (mayEnter(*current, s, from, excludedTypes) && !t.onRoute[nextIndex] &&
          t.onShortestWay[nextIndex] &&
          t.distanceFromStart[index] + next.length ==
              t.distanceFromStart[nextIndex] &&
          (next.length > 0 ||
           leavesZeroStepFreely(nextIndex, from, excludedTypes, shortest))) {
        chosen = next.node;
      }
    }
    if (chosen == nullptr) {
      break;
    }
    route.push_back(chosen);
    t.onRoute[chosen->graphIndex] = 1;
    current = chosen;
  }
  // The descent keeps a shortest route within reach, so it ends where the
  // target is one step away.
  route.push_back(to);
  return true;
}

bool PathGraph::mayEnter(const PathNode &node, int32_t slot,
                         const PathNode *from, int32_t excludedTypes) const {
  const PathNode *next = node.neighbours[slot].node;
  return next != from && (next->type & excludedTypes) == 0;
}

bool PathGraph::endsShortestRoute(const PathNode &node,
                                  int64_t shortest) const {
  const int32_t index = node.graphIndex;
  const int32_t slot = tables.targetSlot[index];
  return slot < static_cast<int32_t>(node.neighbours.size()) &&
         tables.distanceFromStart[index] + node.neighbours[slot].length ==
             shortest;
}

// Whether a shortest route goes on from `start`, reached by a step of length
// 0, without coming back onto the route built so far: through the nodes on
// the same spot until one ends a shortest route or a step of positive
// length leaves the spot.
bool PathGraph::leavesZeroStepFreely(int32_t start, const PathNode *from,
                                     int32_t excludedTypes, int64_t shortest) {
  SearchTables &t = tables;
  if (++t.currentMark == 0) {
    std::fill(t.seenMark.begin(), t.seenMark.end(), 0);
    t.currentMark = 1;
  }
  t.pending.clear();
  t.pending.push_back(start);
  t.seenMark[start] = t.currentMark;
  while (!t.pending.empty()) {
    const PathNode &node = *nodes[t.pending.back()];
    t.pending.pop_back();
    if (endsShortestRoute(node, shortest)) {
      return true;
    }
    for (int32_t s = 0; s < t.targetSlot[node.graphIndex]; ++s) {
      const PathNode::Neighbour &next = node.neighbours[s];
      const int32_t nextIndex = next.node->graphIndex;
      if (!mayEnter(node, s, from, excludedTypes) || t.onRoute[nextIndex] ||
          !t.onShortestWay[nextIndex] ||
          t.distanceFromStart[node.graphIndex] + next.length !=
              t.distanceFromStart[nextIndex]) {
        continue;
      }
      if (next.length > 0) {
        return true;
      }
      if (t.seenMark[nextIndex] != t.currentMark) {
        t.seenMark[nextIndex] = t.currentMark;
        t.pending.push_back(nextIndex);
      }
    }
  }
  return false;
}
