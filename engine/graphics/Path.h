#pragma once

#include "engine/core/RefCounted.h"
#include "engine/graphics/PointF.h"
#include "engine/graphics/Rect.h"

#include <cstdint>
#include <vector>

// A polyline of float points with the rectangle around them. It is closed
// when its last point repeats its first.
class Path : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // False, leaving the path unchanged, when memory runs out.
  bool addPoint(int32_t x, int32_t y);
  bool resize(int32_t count);
  void updateBounds();
  double length() const;
  bool isClosed() const;
  // The index that follows i along the path; a closed path skips its
  // repeated last point and wraps to the point after the first.
  int32_t indexAfter(int32_t i) const;

  // Replaces `out` (which may be this path) by the points from .. to joined
  // by a cubic Hermite spline, `steps` segments per span; with clampEnds the
  // tangents at both ends are zero.
  void smooth(Path &out, int32_t from, int32_t to, int32_t steps,
              bool clampEnds) const;
  // The Hermite segment from p0 to p1 with tangents m0 and m1 at t = j /
  // steps, j = 0 .. steps, newest first: entry k is the sample at t =
  // (steps - k) / steps.
  static std::vector<float> sampleHermite(float p0, float p1, float m0,
                                          float m1, int32_t steps);

  int32_t count() const { return static_cast<int32_t>(points.size()); }
  const PointF &point(int32_t i) const {
    return points[static_cast<size_t>(i)];
  }
  PointF &point(int32_t i) { return points[static_cast<size_t>(i)]; }
  const Rect &getBounds() const { return bounds; }

private:
  Rect bounds;
  std::vector<PointF> points;
};
