/*
 * Intersects rectangles by their edges; spans 0 to 10 and 20 to 30 give width -10.
 */
#include "engine/graphics/Rect.h"

#include <algorithm>

Rect intersectRect(const Rect &a, const Rect &b) {
  int32_t left = std::max(a.x, b.x);
  int32_t top = std::max(a.y, b.y);
  int32_t right = std::min(a.x + a.w, b.x + b.w);
  int32_t bottom = std::min(a.y + a.h, b.y + b.h);
  return Rect{left, top, right - left, bottom - top};
}
