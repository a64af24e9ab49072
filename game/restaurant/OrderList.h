#pragma once

#include <cstdint>

// The per-game registry of the open orders and the state of the
// all-in-once bonus.
class OrderList {
public:
  static void create();
  // Null while no game runs.
  static OrderList *instance();
  static void releaseInstance();

  virtual ~OrderList() = default;

  // Orders completed at their first serving since the streak was last
  // reset.
  int32_t allInOnceStreak = 0;
};
