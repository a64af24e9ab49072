#pragma once

#include <cstdint>
#include <string_view>

// The kinds of walk-graph node, one bit each: node searches compare a type
// for equality, route searches exclude several kinds at once by a mask.
// Level files name them by the texts of pathNodeTypeOf; stored masks rely on
// the values.
enum PathNodeType : int32_t {
  NODE_NO_TYPE = 0,
  NODE_CUSTOMER_START = 1,
  NODE_CUSTOMER_EXIT = 2,
  NODE_ORDER_QUEUE_FRONT = 4,
  NODE_ORDER_QUEUE_PLACE = 8,
  NODE_ORDER_QUEUE_BACK = 16,
  NODE_CUSTOMER_IN = 32,
  NODE_CUSTOMER_OUT = 64,
  NODE_WORKER_START = 128,
  NODE_CUSTOMER_SERVE = 256,
  NODE_TABLE_SPOT = 512,
  NODE_USE_APPLIANCE_SPOT = 1024,
  NODE_TABLE_CLEAN_SPOT = 2048,
  NODE_WORKER_ONLY = 4096,
  NODE_WORKER_ENTRY_SPOT = 8192,
  NODE_CLEANER_ONLY_SPOT = 16384,
  NODE_GOING_TO_QUEUE = 32768,
};

// The type a level file's text names, matched exactly (letter case
// included); NODE_NO_TYPE for any other text.
PathNodeType pathNodeTypeOf(std::string_view text);
