#pragma once

#include "engine/core/TypeRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// One numbered spot of the walk graph, owned by its PathGraph.
class PathNode {
public:
  static const TypeRecord typeRecord;

  // One edge at this node: the node at its other end and its length.
  struct Neighbour {
    PathNode *node;
    int32_t length;
  };

  virtual ~PathNode() = default;
  virtual const TypeRecord *getTypeRecord() const { return &typeRecord; }

  // The entry of the edge to `other`, or null when there is none.
  const Neighbour *neighbourEntry(const PathNode *other) const;

  // Unique within a level's file; lookups by number take the first node.
  int32_t number = 0;
  int32_t x = 0;
  int32_t y = 0;
  // A PathNodeType value.
  int32_t type = 0;
  // The appliances or objects served from here; empty when absent.
  std::string appliance1;
  std::string appliance2;
  // In the order the level file lists the edges; the route search's choice
  // among equal routes depends on it.
  std::vector<Neighbour> neighbours;
  // The node's place in its graph's list, indexing the route search's
  // tables.
  int32_t graphIndex = 0;
};
