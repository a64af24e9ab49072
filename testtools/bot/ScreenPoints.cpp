/*
 * Searches a sprite's screen box for a point that hits it and none of its rivals.
 * pointReachingOnly takes the box from boxOf and gives findPoint the hit test; findPoint walks a
 * grid and stops at the first point that passes. shown and opaqueAt are separate checks, on a
 * node's visibility up through its parents and on a single pixel's alpha.
 */
#include "testtools/bot/ScreenPoints.h"

#include "engine/graphics/GameNode.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Surface.h"

namespace screen_points {

namespace {

// Pixels between two points tried; fine enough for the smallest button.
constexpr int32_t GRID_STEP = 3;
constexpr int32_t ALPHA_SHIFT = 24;

} // namespace

Box boxOf(const Sprite &sprite) {
  return {GameNode::absoluteX(&sprite) -
              static_cast<int32_t>(sprite.getAnchorOffsetX()),
          GameNode::absoluteY(&sprite) -
              static_cast<int32_t>(sprite.getAnchorOffsetY()),
          sprite.getWidth(), sprite.getHeight()};
}

bool shown(const GameNode *node) {
  for (; node != nullptr; node = node->getParent()) {
    if (!node->isVisible()) {
      return false;
    }
  }
  return true;
}

bool opaqueAt(Sprite &sprite, int32_t x, int32_t y) {
  Surface *image = sprite.getImage();
  Box box = boxOf(sprite);
  int32_t localX = x - box.left;
  int32_t localY = y - box.top;
  // The lock is tried last, so the earlier checks can return without having to unlock.
  if (image == nullptr || !isArgb32(image) || localX < 0 ||
      localX >= image->getWidth() || localY < 0 ||
      localY >= image->getHeight() || !image->lock()) {
    return false;
  }
  const auto *words = static_cast<const uint32_t *>(image->getPixels());
  uint32_t pixel =
      words != nullptr ? words[image->pixelIndex(localX, localY)] : 0;
  image->unlock();
  return (pixel >> ALPHA_SHIFT) != 0;
}

std::optional<Point> findPoint(const Box &box,
                               const std::function<bool(Point)> &fits) {
  const int32_t middle = box.left + box.width / 2;
  // Rows run from the bottom up and each from the middle outwards: with left 0 and width 10, x is
  // tried at 5, 5, 2 and 8.
  for (int32_t y = box.top + box.height - 1; y >= box.top; y -= GRID_STEP) {
    for (int32_t offset = 0; offset <= box.width / 2; offset += GRID_STEP) {
      for (int32_t x : {middle - offset, middle + offset}) {
        if (box.contains(x, y) && fits({x, y})) {
          return Point{x, y};
        }
      }
    }
  }
  return std::nullopt;
}

std::optional<Point> pointReachingOnly(Sprite &target,
                                       const std::vector<Sprite *> &others) {
  return findPoint(boxOf(target), [&target, &others](Point point) {
    if (!target.containsPoint(point.x, point.y)) {
      return false;
    }
    for (Sprite *other : others) {
      // The list may hold the target itself, which must not rule out its own points.
      if (other != &target && other->containsPoint(point.x, point.y)) {
        return false;
      }
    }
    return true;
  });
}

} // namespace screen_points
