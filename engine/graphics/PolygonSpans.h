#pragma once

#include "engine/graphics/Path.h"

#include <cstdint>
#include <vector>

// The coverage of a closed polygon over a width x height area, 0 (outside)
// to 255 (inside); a value not above 0 counts as outside. Pixels whose
// centre lies inside by the even-odd rule are covered; soften adds partial
// coverage along the left and right edges.
class PolygonSpans {
public:
  static constexpr int32_t FULL_COVERAGE = 255;

  PolygonSpans(int32_t width, int32_t height);

  void rasterise(const Path &path);
  void soften(const Path &path);

  int32_t at(int32_t x, int32_t y) const;
  int32_t getWidth() const { return width; }
  int32_t getHeight() const { return height; }

private:
  struct Edge {
    double x;
    double dx;
    int32_t first;
  };

  // Visits the scan lines from firstRow to lastRow with the active edges
  // sorted by x, advancing every edge after its pair was visited.
  template <typename VisitPair>
  void scan(const Path &path, int32_t firstRow, int32_t lastRow,
            VisitPair visit);
  void updateActiveEdges(const Path &path, int32_t point, double row);
  void insertEdge(const Path &path, int32_t first, double row);
  void removeEdge(int32_t first);
  void set(int32_t x, int32_t y, int32_t value);
  bool covered(int32_t x, int32_t y) const;
  void softenLeftEdge(const Edge &edge, int32_t left, int32_t right, int32_t y);
  void softenRightEdge(const Edge &edge, int32_t left, int32_t right,
                       int32_t y);

  int32_t width;
  int32_t height;
  std::vector<int32_t> coverage;
  std::vector<Edge> active;
  std::vector<int32_t> byY;
};
