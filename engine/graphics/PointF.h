#pragma once

// A point in float pixel coordinates.
struct PointF {
  float x = 0.0f;
  float y = 0.0f;
};
