/*
 * Builds walk graphs for tests without a level file. node() and edge() append one entry each to
 * the lists pathnodes and paths and return the builder, so calls can be chained; build() hands
 * both lists to a new PathGraph. numbersOf() turns a route into plain numbers that a test can
 * compare with an expected list.
 */
#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "game/restaurant/PathGraph.h"

#include <cstdint>
#include <string>
#include <vector>

// A walk graph built from the lists a level file gives, entry by entry.
class WalkGraphBuilder {
public:
  WalkGraphBuilder &node(int32_t number, int32_t x, int32_t y,
                         const std::string &type = "",
                         const std::string &appliance1 = "",
                         const std::string &appliance2 = "") {
    auto *entry = new Node("", "Node");
    entry->add(Value::makeString("type", type, false));
    entry->add(Value::makeInteger("number", number, false));
    entry->add(Value::makeInteger("x", x, false));
    entry->add(Value::makeInteger("y", y, false));
    // An empty name leaves the attribute out of the entry altogether, whereas type is written even
    // when it is empty.
    if (!appliance1.empty()) {
      entry->add(Value::makeString("appliance1", appliance1, false));
    }
    if (!appliance2.empty()) {
      entry->add(Value::makeString("appliance2", appliance2, false));
    }
    pathnodes->add(entry);
    return *this;
  }

  // Node numbers as the level file writes them: texts.
  WalkGraphBuilder &edge(int32_t node1, int32_t node2) {
    auto *entry = new Node("", "Node");
    entry->add(Value::makeString("node1", std::to_string(node1), false));
    entry->add(Value::makeString("node2", std::to_string(node2), false));
    paths->add(entry);
    return *this;
  }

  RefPtr<PathGraph> build() const {
    return RefPtr<PathGraph>(new PathGraph(*pathnodes, *paths, "TEST"));
  }

  RefPtr<Vector> pathnodes{new Vector("pathnodes")};
  RefPtr<Vector> paths{new Vector("paths")};
};

// The numbers of a route's nodes, in order.
inline std::vector<int32_t> numbersOf(const std::vector<PathNode *> &route) {
  // Order and repeats are kept, so nodes 3, 7, 3 give {3, 7, 3}, and an empty route gives an empty
  // list. The route must hold no null pointers.
  std::vector<int32_t> numbers;
  for (const PathNode *node : route) {
    numbers.push_back(node->number);
  }
  return numbers;
}
