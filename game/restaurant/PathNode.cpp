/*
 * Finds the edge between two nodes by scanning one node's neighbour list.
 */
#include "game/restaurant/PathNode.h"

const TypeRecord PathNode::typeRecord = {nullptr};

const PathNode::Neighbour *
PathNode::neighbourEntry(const PathNode *other) const {
  for (const Neighbour &neighbour : neighbours) {
    if (neighbour.node == other) {
      // Points into the vector, so adding a neighbour can invalidate it.
      return &neighbour;
    }
  }
  return nullptr;
}
