/*
 * Fills a closed polygon into a coverage grid and then smooths its sides. rasterise sorts the
 * point indices by y into byY and fills the pixels whose centres lie between paired edges; soften
 * reuses that order for a second pass that writes partial coverage along the edges. Both go
 * through scan, which keeps the active edges, steps them from row to row and hands them over in
 * left and right pairs. soften must get the path that was last rasterised, since byY holds indices
 * into it.
 */
#include "engine/graphics/PolygonSpans.h"

#include "engine/graphics/FixedPoint.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double FULL = PolygonSpans::FULL_COVERAGE;
constexpr double PIXEL_CENTRE = 0.5;
// Keeps a right edge that lies exactly on a pixel border out of that pixel.
constexpr double RIGHT_EDGE_INSET = 0.000001;

int32_t previousPoint(int32_t i, int32_t count) {
  return i == 0 ? count - 1 : i - 1;
}
int32_t nextPoint(int32_t i, int32_t count) {
  return i == count - 1 ? 0 : i + 1;
}

// Clamps before truncating, so a coordinate far outside the area still fits the integer range.
int32_t clampToInt(double value, double low, double high) {
  return truncToInt32(std::clamp(value, low, high));
}

} // namespace

// Negative sizes become 0. The buffer size reads the members through this, because the plain names
// are the unclamped parameters.
PolygonSpans::PolygonSpans(int32_t width, int32_t height)
    : width(std::max(width, 0)), height(std::max(height, 0)),
      coverage(static_cast<size_t>(this->width) *
                   static_cast<size_t>(this->height),
               0) {}

// Rows are stored one after another. There is no bounds check here, so callers keep x and y inside
// the area, as covered does.
int32_t PolygonSpans::at(int32_t x, int32_t y) const {
  return coverage[static_cast<size_t>(y) * static_cast<size_t>(width) +
                  static_cast<size_t>(x)];
}

// Drops pixels outside the area; the span loops rely on this, as a clamped right end can equal
// width and a ramp can start one pixel past the edge.
void PolygonSpans::set(int32_t x, int32_t y, int32_t value) {
  if (x >= 0 && x < width && y >= 0 && y < height) {
    coverage[static_cast<size_t>(y) * static_cast<size_t>(width) +
             static_cast<size_t>(x)] = value;
  }
}

bool PolygonSpans::covered(int32_t x, int32_t y) const {
  return x >= 0 && x < width && y >= 0 && y < height && at(x, y) > 0;
}

// Starts the edge at its crossing with this row's centre. From (2, 0) to (6, 8) dx is 0.5, so in
// row 0 x is 0.5 * 0.5 + 2 = 2.25. The two ends must differ in y; updateActiveEdges ensures that
// by inserting only edges that cross the row centre.
void PolygonSpans::insertEdge(const Path &path, int32_t first, double row) {
  int32_t second = nextPoint(first, path.count());
  const PointF &a = path.point(first);
  const PointF &b = path.point(second);
  const PointF &low = a.y >= b.y ? b : a;
  const PointF &high = a.y >= b.y ? a : b;
  double dx = (static_cast<double>(high.x) - low.x) /
              (static_cast<double>(high.y) - low.y);
  double x = dx * (row + PIXEL_CENTRE - low.y) + low.x;
  active.push_back(Edge{x, dx, first});
}

void PolygonSpans::removeEdge(int32_t first) {
  auto found =
      std::find_if(active.begin(), active.end(),
                   [first](const Edge &edge) { return edge.first == first; });
  // Not found is normal: an edge that ended above the first scanned row was never inserted.
  if (found != active.end()) {
    active.erase(found);
  }
}

// Looks at the two edges that meet in a point the scan has just passed. A neighbour at or above
// the previous row's centre means the edge ends here; one below this row's centre means it begins.
// A neighbour in between belongs to an edge that crosses no centre, so it is never inserted.
void PolygonSpans::updateActiveEdges(const Path &path, int32_t point,
                                     double row) {
  int32_t count = path.count();
  int32_t before = previousPoint(point, count);
  double beforeY = path.point(before).y;
  if (beforeY <= row - PIXEL_CENTRE) {
    removeEdge(before);
  } else if (beforeY > row + PIXEL_CENTRE) {
    insertEdge(path, before, row);
  }
  double afterY = path.point(nextPoint(point, count)).y;
  if (afterY <= row - PIXEL_CENTRE) {
    removeEdge(point);
  } else if (afterY > row + PIXEL_CENTRE) {
    insertEdge(path, point, row);
  }
}

template <typename VisitPair>
void PolygonSpans::scan(const Path &path, int32_t firstRow, int32_t lastRow,
                        VisitPair visit) {
  active.clear();
  size_t next = 0;
  for (int32_t y = firstRow; y <= lastRow; ++y) {
    double row = y;
    while (next < byY.size() && path.point(byY[next]).y <= row + PIXEL_CENTRE) {
      updateActiveEdges(path, byY[next], row);
      ++next;
    }
    // Sorted again in each row, because edges that cross swap places and the pairing depends on
    // their order.
    std::stable_sort(active.begin(), active.end(),
                     [](const Edge &a, const Edge &b) { return a.x < b.x; });
    // A closed outline crosses a row centre an even number of times, so the pairs use up the
    // active edges.
    for (size_t pair = 0; pair + 1 < active.size(); pair += 2) {
      visit(active[pair], active[pair + 1], y);
      active[pair].x += active[pair].dx;
      active[pair + 1].x += active[pair + 1].dx;
    }
  }
}

void PolygonSpans::rasterise(const Path &path) {
  int32_t count = path.count();
  if (count == 0 || width == 0 || height == 0) {
    return;
  }
  byY.resize(static_cast<size_t>(count));
  std::iota(byY.begin(), byY.end(), 0);
  std::stable_sort(byY.begin(), byY.end(), [&path](int32_t a, int32_t b) {
    return path.point(a).y < path.point(b).y;
  });
  double lowest = path.point(byY.front()).y;
  double highest = path.point(byY.back()).y;
  int32_t firstRow = clampToInt(std::ceil(lowest - PIXEL_CENTRE), 0, height);
  int32_t lastRow = clampToInt(std::floor(highest - PIXEL_CENTRE), -1, height);
  scan(path, firstRow, lastRow,
       [this](const Edge &left, const Edge &right, int32_t y) {
         // A span from 2.25 to 6.0 gives pixels 2 to 5, those with centres 2.5 to 5.5. The lower
         // limit of -1 for the right end leaves the loop empty when the span lies left of the
         // area.
         int32_t xl = clampToInt(std::ceil(left.x - PIXEL_CENTRE), 0, width);
         int32_t xr = clampToInt(std::floor(right.x - PIXEL_CENTRE), -1, width);
         for (int32_t x = xl; x <= xr; ++x) {
           set(x, y, FULL_COVERAGE);
         }
       });
}

void PolygonSpans::soften(const Path &path) {
  if (byY.empty()) {
    return;
  }
  double lowest = path.point(byY.front()).y;
  double highest = path.point(byY.back()).y;
  int32_t firstRow = clampToInt(std::trunc(lowest - PIXEL_CENTRE), 0, height);
  int32_t lastRow = clampToInt(std::trunc(highest - PIXEL_CENTRE), -1, height);
  scan(path, firstRow, lastRow,
       [this](const Edge &left, const Edge &right, int32_t y) {
         // Takes the pixel that contains the edge, not the first one whose centre is inside, so a
         // pixel rasterise left out can gain partial coverage.
         int32_t xl = clampToInt(std::trunc(left.x), 0, width);
         int32_t xr =
             clampToInt(std::trunc(right.x - RIGHT_EDGE_INSET), -1, width);
         if (xl <= xr) {
           softenLeftEdge(left, xl, xr, y);
           softenRightEdge(right, xl, xr, y);
         }
       });
}

void PolygonSpans::softenLeftEdge(const Edge &edge, int32_t left, int32_t right,
                                  int32_t y) {
  double slope = std::fabs(edge.dx);
  if (slope <= 1.0) {
    // With the edge at 2.25 in pixel 2 and a slope of 0.5, this is 255 * (1 - 0.25 - 0.25), stored
    // as 127. The cap matters when left was clamped to 0 and the edge lies further out.
    double value = FULL * (1.0 - (edge.x - left) - slope / 2.0);
    set(left, y, truncToInt32(std::min(FULL, value)));
    return;
  }
  // A flat edge crosses several pixels in one row, so coverage rises in equal steps: a slope of
  // 2.5 gives a step of 255 / 4 = 63 and the values 63, 126 and 189.
  int32_t step = FULL_COVERAGE / (truncToInt32(std::ceil(slope)) + 1);
  int32_t ramp = 0;
  for (int32_t k = 0; k < slope && left + k <= right; ++k) {
    ramp += step;
    int32_t x = left + k;
    // Only pixels with nothing covered on the edge's outer side are softened: below when the edge
    // runs right going down, above when it runs left.
    bool open = edge.dx >= 0 ? !covered(x, y + 1) : !covered(x + 1, y - 1);
    if (open) {
      set(x, y, ramp);
    }
  }
}

void PolygonSpans::softenRightEdge(const Edge &edge, int32_t left,
                                   int32_t right, int32_t y) {
  double slope = std::fabs(edge.dx);
  if (slope <= 1.0) {
    double value = FULL * ((edge.x - right) + slope / 2.0);
    set(right, y, truncToInt32(std::min(FULL, value)));
    return;
  }
  int32_t step = FULL_COVERAGE / (truncToInt32(std::ceil(slope)) + 1);
  int32_t ramp = 0;
  // Mirrors the left ramp, starting one pixel outside the span and working inwards.
  for (int32_t k = 0; k < slope && right + 1 - k >= left; ++k) {
    ramp += step;
    int32_t x = right + 1 - k;
    bool open = edge.dx < 0 ? !covered(x, y + 1) : !covered(x - 1, y - 1);
    if (open) {
      set(x, y, ramp);
    }
  }
}
