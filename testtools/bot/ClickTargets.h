#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// Where the random players of the property tests and the soak click in the
// running restaurant.

using ClickPoint = std::pair<int32_t, int32_t>;

// The places of the restaurant worth a click, one list per kind: the
// customers, `customerLift` pixels above their feet, the tables, the
// product buttons, the appliances, the register and the treat button.
// Empty lists when no restaurant is built.
std::vector<std::vector<ClickPoint>>
restaurantClickPoints(int32_t customerLift);

// A place worth a click, drawn from `draw`: one of the restaurant's kinds
// above, or anywhere on the screen.
ClickPoint randomClickTarget(std::mt19937_64 &draw, int32_t customerLift);
