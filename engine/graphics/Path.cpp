/*
 * Stores a polyline, measures it and turns it into a smooth curve. The other methods rely on
 * isClosed and indexAfter to treat a repeated last point as the first one. smooth walks the spans
 * backwards, samples each with sampleHermite and writes the result through resize, point and
 * updateBounds.
 */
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

// A negative count empties the path. The bounds stay as they were, so the caller runs updateBounds
// once the points are filled in.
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
  // The size is taken between rounded edges, so x + w is exactly the rounded maxX.
  bounds.w = fastRound(maxX) - bounds.x;
  bounds.h = fastRound(maxY) - bounds.y;
}

double Path::length() const {
  double sum = 0.0;
  for (int32_t i = 0; i + 1 < count(); ++i) {
    const PointF &p = point(i);
    // On a closed path of 5 points the last span, i = 3, ends at index 0, which coincides with
    // point 4.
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

// With 5 points, a closed path maps 0, 1, 2, 3, 4 to 1, 2, 3, 0, 1, while an open one maps 4 back
// to 0.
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

// Evaluates the cubic by Horner's rule; t = 0 gives p0 and t = 1 gives p1. From 0 to 10 with zero
// tangents and 2 steps the result is 10, 5, 0. steps must be at least 1, as it is a divisor.
std::vector<float> Path::sampleHermite(float p0, float p1, float m0, float m1,
                                       int32_t steps) {
  double a = 2.0 * p0 - 2.0 * p1 + m0 + m1;
  double b = 3.0 * p1 - 3.0 * p0 - 2.0 * m0 - m1;
  double c = m0;
  double d = p0;
  std::vector<float> samples;
  samples.reserve(static_cast<size_t>(steps) + 1);
  // Each t is j / steps rather than a running sum of 1 / steps, which for
  // some step counts passes 1 a step early and drops the last sample.
  for (int32_t j = steps; j >= 0; --j) {
    double t = static_cast<double>(j) / steps;
    samples.push_back(static_cast<float>(((a * t + b) * t + c) * t + d));
  }
  return samples;
}

void Path::smooth(Path &out, int32_t from, int32_t to, int32_t steps,
                  bool clampEnds) const {
  const int32_t n = count();
  if (n < 2) {
    return;
  }
  steps = std::max(steps, 1);
  from = std::max(from, 0);
  to = std::min(to, n - 1);
  const bool closed = isClosed();
  auto indexBefore = [&](int32_t i) {
    // The point before index 0 of a closed path is n - 2, since n - 1 repeats the first.
    return i > 0 ? i - 1 : (closed ? n - 2 : n - 1);
  };
  // Built from the end backwards, then turned round.
  std::vector<PointF> reversed;
  int32_t i = to;
  bool complete = false;
  // Each pass steps one point back; a whole round of the path always meets
  // the end condition, so more passes mean bad indices.
  for (int32_t pass = 0; pass <= n; ++pass) {
    int32_t prev = indexBefore(i);
    int32_t beforePrev = indexBefore(prev);
    int32_t next = indexAfter(i);
    PointF m0{};
    // The tangent at a point is the difference between its two neighbours, so both spans meeting
    // there use the same one and join without a kink.
    if (!(clampEnds && prev == from)) {
      m0 = {point(i).x - point(beforePrev).x, point(i).y - point(beforePrev).y};
    }
    PointF m1{};
    if (!(clampEnds && i == to)) {
      m1 = {point(next).x - point(prev).x, point(next).y - point(prev).y};
    }
    reversed.push_back(point(i));
    std::vector<float> xs =
        sampleHermite(point(prev).x, point(i).x, m0.x, m1.x, steps);
    std::vector<float> ys =
        sampleHermite(point(prev).y, point(i).y, m0.y, m1.y, steps);
    // Sample 0 is point(i), already added, and the sample at index steps is the point that the
    // next pass or the final push adds.
    for (int32_t k = 1; k < steps; ++k) {
      reversed.push_back(
          PointF{xs[static_cast<size_t>(k)], ys[static_cast<size_t>(k)]});
    }
    // A closed path compares i because prev is never n - 1 there, so a walk with from = n - 1
    // would not end on prev.
    bool lastSpan = closed ? i == indexAfter(from) : prev == from;
    if (lastSpan) {
      reversed.push_back(point(from));
      complete = true;
      break;
    }
    i = prev;
  }
  if (!complete) {
    return;
  }
  // Every source point has been read by now, so resizing out is harmless even when it is this
  // path. Each span gives steps points plus one at the end: 4 spans of 8 steps make 33.
  std::vector<PointF> smoothed(reversed.rbegin(), reversed.rend());
  if (!out.resize(static_cast<int32_t>(smoothed.size()))) {
    return;
  }
  for (size_t k = 0; k < smoothed.size(); ++k) {
    out.point(static_cast<int32_t>(k)) = smoothed[k];
  }
  out.updateBounds();
}
