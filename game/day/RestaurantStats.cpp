/*
 * Converts the current day and the money of OverallStats to a node and back, under the same two
 * keys in both directions.
 */
#include "game/day/RestaurantStats.h"

#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "game/day/OverallStats.h"

namespace {
constexpr const char *CURRENT_DAY_KEY = "restaurant_current_day";
constexpr const char *MONEY_KEY = "restaurant_money_earned";
} // namespace

namespace RestaurantStats {

RefPtr<Node> write(const OverallStats &stats) {
  RefPtr<Node> node(new Node(NODE_NAME, TYPE_NAME));
  node->add(Value::makeInteger(CURRENT_DAY_KEY, stats.currentDay, false));
  node->add(Value::makeInteger(MONEY_KEY, stats.money, false));
  return node;
}

void read(const Node &node, OverallStats &stats) {
  stats.currentDay = currentDay(node);
  stats.money = node.findValue(MONEY_KEY).toInt();
}

// Also usable alone, to learn the day without an OverallStats to fill in.
int32_t currentDay(const Node &node) {
  return node.findValue(CURRENT_DAY_KEY).toInt();
}

} // namespace RestaurantStats
