#pragma once

#include <cstdint>

class Node;

// The longest a day may run past its shift, in visit bounds: treats may
// stretch it, but not for ever.
constexpr int32_t LONGEST_DAY_IN_BOUNDS = 10;

// How long one customer's visit may take, from the content's tuning: the
// longest think and meal, every mood the customer may pass through at the
// most patient type's patience, and the walks at the slowest pace over the
// walk graph's widest span. Reads the day's parameters from the level
// description, so the day must be loaded.
int32_t visitBound(Node &level);
