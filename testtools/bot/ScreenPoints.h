#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class GameNode;
class Sprite;

// Where on the screen the bot's players find what they click: the boxes the
// drawn objects cover and the points inside them that a click would reach.
namespace screen_points {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

// A sprite's picture on the screen, its anchor taken off.
struct Box {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool contains(int32_t x, int32_t y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
  Point centre() const { return {left + width / 2, top + height / 2}; }
};

Box boxOf(const Sprite &sprite);
// The node and every node above it are visible.
bool shown(const GameNode *node);
// Whether the sprite's picture covers the screen point with a pixel that is
// not clear; false for a picture whose pixels cannot be read.
bool opaqueAt(Sprite &sprite, int32_t x, int32_t y);
// The first point of the box that fits, taken row by row from the bottom
// up and within a row from the middle outward, on a coarse grid; none when
// no point fits.
std::optional<Point> findPoint(const Box &box,
                               const std::function<bool(Point)> &fits);

// A point the sprite takes clicks at and none of the others does: where
// click-takers overlap, the click goes to whichever is asked first, which
// need not be the one drawn on top. None when the others cover it all.
std::optional<Point> pointReachingOnly(Sprite &target,
                                       const std::vector<Sprite *> &others);

} // namespace screen_points
