#pragma once

#include <cstdint>
#include <random>
#include <utility>

// Where the random players of the property tests click in the running
// restaurant.

// A place worth a click, drawn from `draw`: a customer, `customerLift`
// pixels above its feet, a table, a product button, an appliance, the
// register, the treat button, or anywhere on the screen.
std::pair<int32_t, int32_t> randomClickTarget(std::mt19937_64 &draw,
                                              int32_t customerLift);
