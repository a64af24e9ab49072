#pragma once

#include "engine/core/RefPtr.h"

#include <cstdint>

class Node;
class OverallStats;

// The record of an unfinished restaurant that a map keeps so the player can
// continue it: the day reached and the money earned before it.
namespace RestaurantStats {

constexpr const char *NODE_NAME = "restaurant_stats";
constexpr const char *TYPE_NAME = "RestaurantStats";

// The statistics' current day and money.
RefPtr<Node> write(const OverallStats &stats);
// Sets the statistics' current day and money; absent keys read 0.
void read(const Node &node, OverallStats &stats);
// The day to continue from; 0 when the node holds none.
int32_t currentDay(const Node &node);

} // namespace RestaurantStats
