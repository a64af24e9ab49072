/*
 * Tests paths from their geometry to the pixels they produce, and checks the named colour
 * constants. Integer points are collected into a path, which the canvas fills, fills into one
 * channel or outlines; the results are read from a 20 by 20 surface. For softened edges the
 * expected pixels are computed from a separately built coverage grid. The colour test compares
 * fixed values first and consults the system's X11 list where there is one.
 */
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/NamedColors.h"
#include "engine/graphics/PolygonSpans.h"
#include "engine/graphics/SurfaceFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

namespace {

// Adds the points in the given order and does not repeat the first, so a closed path must list it
// twice.
RefPtr<Path> pathOf(std::initializer_list<std::pair<int32_t, int32_t>> points) {
  RefPtr<Path> path = new Path();
  for (auto [x, y] : points) {
    path->addPoint(x, y);
  }
  return path;
}

TEST(Path, ClosedSquareHasLengthFortyAndWrapsPastItsRepeatedPoint) {
  RefPtr<Path> square = pathOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  EXPECT_TRUE(square->isClosed());
  EXPECT_DOUBLE_EQ(square->length(), 40.0);
  // Point 4 repeats point 0, so its successor is point 1; returning 0 would yield the same
  // position twice.
  EXPECT_EQ(square->indexAfter(4), 1);
  EXPECT_EQ(square->indexAfter(3), 0);
  EXPECT_EQ(square->getBounds(), (Rect{0, 0, 10, 10}));
  RefPtr<Path> open = pathOf({{0, 0}, {3, 4}, {-2, 1}});
  EXPECT_FALSE(open->isClosed());
  EXPECT_EQ(open->indexAfter(2), 0);
  // Width and height are plain differences of the extremes: 3 - (-2) = 5 and 4 - 0 = 4.
  EXPECT_EQ(open->getBounds(), (Rect{-2, 0, 5, 4}));
  EXPECT_TRUE(open->resize(0));
  EXPECT_EQ(open->count(), 0);
}

class PathFill : public ::testing::Test {
protected:
  PathFill()
      : surface(makeMemorySurface32(20, 20)), canvas(surface->createCanvas()) {
    canvas->setColor(Color(0xFF0000));
  }

  uint32_t at(int32_t x, int32_t y) const {
    return surface->pixelWords()[y * 20 + x];
  }

  RefPtr<MemorySurface32> surface;
  RefPtr<Canvas> canvas;
};

TEST_F(PathFill, SquareCoversExactlyThePixelsWhoseCentresLieInside) {
  // The path does not return to its first point, yet the fill treats it as closed. Pixel 10 has
  // its centre at 10.5 and is inside, while 9.5 is not.
  canvas->fillPath(*pathOf({{10, 10}, {20, 10}, {20, 20}, {10, 20}}), false);
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 20; ++x) {
      EXPECT_EQ(at(x, y), x >= 10 && y >= 10 ? 0x00FF0000u : 0u)
          << x << "," << y;
    }
  }
}

TEST_F(PathFill, ShapeBeyondTheRightEdgeStopsAtTheLastColumn) {
  canvas->fillPath(*pathOf({{10, 2}, {40, 2}, {10, 12}}), false);
  EXPECT_EQ(at(19, 2), 0x00FF0000u);
  // This word directly follows pixel (19, 2) in memory, so a run that passed the right edge would
  // show up here.
  EXPECT_EQ(at(0, 3), 0u);
  EXPECT_EQ(at(9, 5), 0u);
  EXPECT_EQ(at(10, 5), 0x00FF0000u);
}

TEST_F(PathFill, SelfCrossingStarLeavesItsCentreOpen) {
  RefPtr<Path> star = new Path();
  for (int k = 0; k < 5; ++k) {
    // Steps of 144 degrees join every second corner of a pentagon, which makes the sides cross.
    // Starting at -90 degrees puts the first point on top because y grows downwards.
    double angle = -std::numbers::pi / 2 + k * 4 * std::numbers::pi / 5;
    star->addPoint(static_cast<int32_t>(std::lround(10 + 9 * std::cos(angle))),
                   static_cast<int32_t>(std::lround(10 + 9 * std::sin(angle))));
  }
  canvas->fillPath(*star, false);
  EXPECT_EQ(at(10, 10), 0u) << "the inner pentagon is crossed twice";
  EXPECT_EQ(at(10, 3), 0x00FF0000u) << "the top point";
  EXPECT_EQ(at(4, 7), 0x00FF0000u) << "the left point";
}

TEST_F(PathFill, AlphaAndPartialCoverageScaleTheBlend) {
  canvas->setAlpha(128);
  RefPtr<Path> triangle = pathOf({{2, 2}, {18, 5}, {3, 17}});
  canvas->fillPath(*triangle, true);
  // Partial coverage scales the blend, but the canvas alpha must read the same afterwards.
  EXPECT_EQ(canvas->getAlpha(), 128);
  // Rebuilds the coverage independently of the canvas; the outline is rasterised first and its
  // edges are softened afterwards.
  PolygonSpans spans(20, 20);
  spans.rasterise(*triangle);
  spans.soften(*triangle);
  int32_t partial = 0;
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 20; ++x) {
      int32_t c = spans.at(x, y);
      // Coverage is limited to 0 to 255 and scales the canvas alpha of 128. For c = 100 the weight
      // is 128 / 2.55 = 50 after truncation, and red becomes 255 * 50 / 256 = 49.
      uint32_t weight = c <= 0     ? 0
                        : c >= 255 ? 128
                                   : static_cast<uint32_t>(128 / (255.0 / c));
      partial += c > 0 && c < 255;
      EXPECT_EQ(at(x, y), (255 * weight / 256) << 16) << x << "," << y;
    }
  }
  // Makes sure that enough edge pixels were partly covered for the comparison to mean something.
  EXPECT_GT(partial, 10);
}

TEST_F(PathFill, OriginShiftsTheDrawingButNotTheCoverage) {
  RefPtr<MemorySurface32> wide = makeMemorySurface32(200, 4);
  RefPtr<Canvas> wideCanvas = wide->createCanvas();
  wideCanvas->setColor(Color(0x0000FF));
  wideCanvas->setOrigin(100, 0);
  // The shape would reach columns 50 to 149, but coverage is computed before the origin is added,
  // so its negative half is lost and columns 100 to 149 remain.
  wideCanvas->fillPath(*pathOf({{-50, 0}, {50, 0}, {50, 4}, {-50, 4}}), false);
  for (int32_t x = 0; x < 200; ++x) {
    EXPECT_EQ(wide->pixelWords()[x] != 0, x >= 100 && x < 150) << x;
  }
}

TEST_F(PathFill, ChannelFillWritesCoveredPixelsAndMarksTheSurface) {
  std::fill(surface->pixelWords(), surface->pixelWords() + 400, 0xFF00FF00u);
  canvas->fillPathChannel(0, 0, *pathOf({{0, 0}, {4, 0}, {4, 4}, {0, 4}}),
                          false);
  EXPECT_EQ(at(3, 3), 0x0000FF00u);
  EXPECT_EQ(at(4, 3), 0xFF00FF00u);
  EXPECT_TRUE(surface->changed);
  // Cleared so that the next check sees whether the call with the unknown channel 4 sets it again.
  surface->changed = false;
  canvas->fillPathChannel(4, 0, *pathOf({{0, 0}, {4, 0}, {4, 4}}), false);
  EXPECT_FALSE(surface->changed);
}

TEST_F(PathFill, OutlinesStayOpenAndSmoothOnlyTheDiagonals) {
  canvas->setColor(Color(0xFFFFFF));
  canvas->drawPath(*pathOf({{2, 2}, {12, 2}, {17, 12}}), true);
  EXPECT_EQ(at(7, 2), 0x00FFFFFFu) << "horizontal segments are aliased";
  // At row 8 the segment from (12, 2) to (17, 12) passes column 15; the neighbours are included so
  // that the check does not depend on how the weight is spread.
  uint32_t diagonal = at(15, 8) | at(14, 8) | at(16, 8);
  EXPECT_NE(diagonal, 0u);
  EXPECT_NE(diagonal & 0xFF, 0xFFu) << "diagonals are blended, never written";
  // A closing segment from (17, 12) to (2, 2) would pass through here.
  EXPECT_EQ(at(9, 7), 0u) << "the shape is not closed";
}

TEST(NamedColors, MatchTheX11List) {
  EXPECT_EQ(namedColors::snow.value, 0xFFFAFAu);
  EXPECT_EQ(namedColors::snow4.value, 0x8B8989u);
  EXPECT_EQ(namedColors::gainsboro.value, 0xDCDCDCu);
  EXPECT_EQ(namedColors::cornsilk2.value, 0xEEE8CDu);
  EXPECT_EQ(namedColors::navajoWhite.value, 0xFFDEADu);
  EXPECT_EQ(namedColors::mistyRose.value, 0xFFE4E1u);
  EXPECT_EQ(namedColors::white.value, 0xFFFFFFu);

  std::ifstream list("/usr/share/X11/rgb.txt");
  if (!list) {
    // Ends the test here; the fixed values above have been checked by then.
    GTEST_SKIP() << "no X11 colour list on this machine";
  }
  std::map<std::string, uint32_t> byName;
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    uint32_t r, g, b;
    std::string name;
    // Reads the rest of the line as the name, so names with spaces stay whole. Lines that do not
    // begin with three numbers are passed over.
    if (fields >> r >> g >> b && std::getline(fields >> std::ws, name)) {
      byName.emplace(name, r << 16 | g << 8 | b);
    }
  }
  const std::pair<const char *, const Color *> samples[] = {
      {"AntiqueWhite3", &namedColors::antiqueWhite3},
      {"bisque4", &namedColors::bisque4},
      {"PeachPuff2", &namedColors::peachPuff2},
      {"ivory3", &namedColors::ivory3},
      {"seashell4", &namedColors::seashell4},
      {"honeydew2", &namedColors::honeydew2},
      {"lavender blush", &namedColors::lavenderBlush},
      {"old lace", &namedColors::oldLace},
  };
  for (auto [name, colour] : samples) {
    // A name absent from the list reads as 0 and therefore shows up as a mismatch.
    EXPECT_EQ(colour->value, byName[name]) << name;
  }
}

} // namespace
