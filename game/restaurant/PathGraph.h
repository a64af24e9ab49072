#pragma once

#include "engine/core/RefCounted.h"
#include "game/restaurant/PathNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Vector;

// The walk graph of the current restaurant: the level file's numbered nodes
// joined by undirected edges whose lengths are the distances between their
// ends. Built once per level and held by the restaurant state; people hold
// plain pointers to it.
class PathGraph : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // A node farther from a point than this is never its nearest one.
  static constexpr int32_t NEAREST_SEARCH_LIMIT = 9999;

  // Reads the level node's "pathnodes" and "paths" lists in file order. An
  // edge naming a number no node has is skipped, one already present is not
  // added again. The level name is not used.
  PathGraph(const Vector &pathnodes, const Vector &paths,
            const std::string &levelName);
  ~PathGraph() override;

  // The distance between two points truncated towards zero, as edge
  // lengths and nearest-node searches measure it.
  static int32_t distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  // The first node, in list order, serving the object of that name (its
  // appliance1 compared first); null for none and for the empty name.
  PathNode *nodeForAppliance(const std::string &name) const;
  // Drawn uniformly by the global generator among the nodes of exactly that
  // type; null when there is none.
  PathNode *randomNodeOfType(int32_t type) const;
  // The number of the nearest node (of exactly that type); the earlier node
  // wins a tie, and 0 when none lies nearer than NEAREST_SEARCH_LIMIT.
  int32_t nearestNode(int32_t x, int32_t y) const;
  int32_t nearestNodeOfType(int32_t x, int32_t y, int32_t type) const;
  // The first node in list order with that number, or null.
  PathNode *nodeNumbered(int32_t number) const;

  // The shortest route from `from` to `to` (both included) over nodes whose
  // type has no bit of the mask (the two ends are never tested); empty when
  // there is none. The routes weighed are those of a depth-first walk that
  // tries each node's neighbours in list order and, at a node whose list
  // holds `to`, goes to it and tries none listed after it; of equal routes
  // the walk's first wins. The last pair found is cached whatever the mask.
  void findPath(std::vector<PathNode *> &route, PathNode *from, PathNode *to,
                int32_t excludedTypes);
  // 0 for the same node, the edge's length for neighbours, else -1.
  int32_t pathLength(const PathNode *a, const PathNode *b) const;

  const std::vector<std::unique_ptr<PathNode>> &getNodes() const {
    return nodes;
  }

private:
  // The search's tables, one entry per node, kept between searches.
  struct SearchTables {
    std::vector<int64_t> distanceFromStart;
    // Where the target stands in the node's neighbour list; the list's size
    // when it is not there.
    std::vector<int32_t> targetSlot;
    // On the way of some shortest route from the start to the target.
    std::vector<uint8_t> onShortestWay;
    std::vector<uint8_t> onRoute;
    std::vector<uint32_t> seenMark;
    uint32_t currentMark = 0;
    std::vector<int32_t> firstPredecessor;
    std::vector<int32_t> predecessors;
    std::vector<int32_t> pending;
    std::vector<std::pair<int64_t, int32_t>> queue;
  };

  void addEdge(PathNode *a, PathNode *b);
  bool searchRoute(std::vector<PathNode *> &route, PathNode *from, PathNode *to,
                   int32_t excludedTypes);
  bool mayEnter(const PathNode &node, int32_t slot, const PathNode *from,
                int32_t excludedTypes) const;
  bool endsShortestRoute(const PathNode &node, int64_t shortest) const;
  bool leavesZeroStepFreely(int32_t start, const PathNode *from,
                            int32_t excludedTypes, int64_t shortest);

  std::vector<std::unique_ptr<PathNode>> nodes;
  PathNode *cachedFrom = nullptr;
  PathNode *cachedTo = nullptr;
  std::vector<PathNode *> cachedRoute;
  SearchTables tables;
};
