#pragma once

#include <cstdint>

class GameNode;

// Bursts of twinkling sparkles that fly out from a point and back.

// n bursts of seven sparkles on a circle of radius n around (cx, cy), 50 ms
// apart after the delay, each flying 15 pixels out and back in 50 n ms; the
// points go turns / 2 times around the circle. Returns 100 n, the ring's
// length in ms; n of 0 or less shows nothing.
int32_t sparkleRing(int32_t delay, GameNode *parent, int32_t cx, int32_t cy,
                    int32_t n, int32_t turns);
// count sparkles appended to the parent, flying from (x, y) out to a circle
// of the radius and back within the duration, hidden until the delay has
// passed, then removed.
void showSparkle(GameNode *parent, int32_t x, int32_t y, int32_t count,
                 int32_t radius, int32_t duration, int32_t delay);
