#include "engine/graphics/Path.h"

#include "engine/core/FastRound.h"

#include <algorithm>
#include <cmath>
#include <new>

const TypeRecord Path::typeRecord{&RefCounted::typeRecord};

bool Path::addPoint(int32_t x, int32_t y) {
  try {
    points.push_back(PointF{static_cast<float>(x), static_cast<float>(y)});
  } catch (const std::bad_alloc &) {
    return false;
  }
  updateBounds();
  return true;
}

bool Path::resize(int32_t count) {
  try {
    points.resize(static_cast<size_t>(std::max(count, 0)));
  } catch (const std::bad_alloc &) {
    return false;
  }
  if (points.empty()) {
    points.shrink_to_fit();
  }
  return true;
}

void Path::updateBounds() {
  constexpr float START_MIN = 2147483648.0f;
  constexpr float START_MAX = -2147483648.0f;
  float minX = START_MIN;
  float minY = START_MIN;
  float maxX = START_MAX;
  float maxY = START_MAX;
  for (const PointF &p : points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  bounds.x = fastRound(minX);
  bounds.y = fastRound(minY);
  bounds.w = fastRound(maxX) - bounds.x;
  bounds.h = fastRound(maxY) - bounds.y;
}

double Path::length() const {
  double sum = 0.0;
  for (int32_t i = 0; i + 1 < count(); ++i) {
    const PointF &p = point(i);
    const PointF &q = point(indexAfter(i));
    double dx = static_cast<double>(q.x) - p.x;
    double dy = static_cast<double>(q.y) - p.y;
    sum += std::sqrt(dx * dx + dy * dy);
  }
  return sum;
}

bool Path::isClosed() const {
  constexpr float SAME_POINT = 0.001f;
  if (points.empty()) {
    return false;
  }
  const PointF &first = points.front();
  const PointF &last = points.back();
  return std::fabs(last.x - first.x) < SAME_POINT &&
         std::fabs(last.y - first.y) < SAME_POINT;
}

int32_t Path::indexAfter(int32_t i) const {
  bool closed = isClosed();
  if (closed && i >= count() - 1) {
    return 1;
  }
  if (i < count() - (closed ? 2 : 1)) {
    return i + 1;
  }
  return 0;
}
