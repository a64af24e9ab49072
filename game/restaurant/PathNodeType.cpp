/*
 * Turns the node type texts of level files into PathNodeType bits by a linear search of a fixed
 * table.
 */
#include "game/restaurant/PathNodeType.h"

#include <array>
#include <utility>

namespace {

// The size must follow the list: a 17th text does not compile with 16 here, while a size too large
// adds entries that pair an empty text with type 0.
constexpr std::array<std::pair<std::string_view, PathNodeType>, 16> TYPE_TEXTS =
    {{
        {"customer start", NODE_CUSTOMER_START},
        {"customer exit", NODE_CUSTOMER_EXIT},
        {"order queue front", NODE_ORDER_QUEUE_FRONT},
        {"order queue place", NODE_ORDER_QUEUE_PLACE},
        {"order queue back", NODE_ORDER_QUEUE_BACK},
        {"customer in", NODE_CUSTOMER_IN},
        {"customer out", NODE_CUSTOMER_OUT},
        {"worker start", NODE_WORKER_START},
        {"customer serve", NODE_CUSTOMER_SERVE},
        {"table spot", NODE_TABLE_SPOT},
        {"use appliance spot", NODE_USE_APPLIANCE_SPOT},
        {"table clean spot", NODE_TABLE_CLEAN_SPOT},
        {"worker only", NODE_WORKER_ONLY},
        {"worker entry spot", NODE_WORKER_ENTRY_SPOT},
        {"cleaner only spot", NODE_CLEANER_ONLY_SPOT},
        {"going to queue", NODE_GOING_TO_QUEUE},
    }};

} // namespace

PathNodeType pathNodeTypeOf(std::string_view text) {
  for (const auto &[name, type] : TYPE_TEXTS) {
    if (name == text) {
      return type;
    }
  }
  // Type 0 shares no bit with any mask, so an exclusion mask never keeps a route out of such a
  // node.
  return NODE_NO_TYPE;
}
