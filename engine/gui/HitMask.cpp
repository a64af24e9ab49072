/*
 * Decides whether a point falls on a widget, first by its rectangle moved by the anchor offset and
 * then, if there is a 32-bit mask, by the mask pixel under the point.
 */
#include "engine/gui/HitMask.h"

#include "engine/graphics/Sprite.h"

bool HitMask::hits(const Sprite &widget, int32_t px, int32_t py) const {
  int32_t ax = GameNode::absoluteX(&widget);
  int32_t ay = GameNode::absoluteY(&widget);
  // Truncated, not rounded like the sprite's own test.
  int32_t lx = px - static_cast<int32_t>(ax - widget.getAnchorOffsetX());
  int32_t ly = py - static_cast<int32_t>(ay - widget.getAnchorOffsetY());
  if (lx < 0 || lx >= widget.getWidth() || ly < 0 || ly >= widget.getHeight()) {
    return false;
  }
  if (!mask || !isArgb32(mask.get())) {
    return true;
  }
  // The size is tested before the lock, so each successful lock is matched by the unlock below.
  if (lx >= mask->getWidth() || ly >= mask->getHeight() || !mask->lock()) {
    return false;
  }
  bool inside = false;
  if (const auto *rows = static_cast<const uint8_t *>(mask->getPixels())) {
    const auto *row = reinterpret_cast<const uint32_t *>(
        rows + static_cast<ptrdiff_t>(ly) * mask->getPitch());
    inside = (row[lx] & 0xFF) > INSIDE_THRESHOLD;
  }
  mask->unlock();
  return inside;
}
