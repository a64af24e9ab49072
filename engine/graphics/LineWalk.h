/*
 * Walks the pixels of a straight line and hands each one to a callback, so the caller decides how
 * to draw. walkLine uses integer steps and does no clipping; walkSmoothLine clips to the width and
 * height and splits the opacity between two neighbouring pixels.
 */
#pragma once

#include "engine/graphics/Opacity.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

// Bresenham's walk from (x1, y1) to (x2, y2), both ends visited once.
template <typename Visit>
void walkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Visit visit) {
  int32_t dx = std::abs(x2 - x1);
  int32_t dy = std::abs(y2 - y1);
  int32_t stepX = x2 >= x1 ? 1 : -1;
  int32_t stepY = y2 >= y1 ? 1 : -1;
  int32_t x = x1;
  int32_t y = y1;
  if (dx >= dy) {
    // From (0, 0) to (5, 2) the error starts at 2 * 2 - 5 = -1 and the walk visits (0, 0), (1, 0),
    // (2, 1), (3, 1), (4, 2) and (5, 2).
    int32_t error = 2 * dy - dx;
    while (x != x2) {
      visit(x, y);
      if (error >= 0) {
        y += stepY;
        error -= 2 * dx;
      }
      x += stepX;
      error += 2 * dy;
    }
  } else {
    int32_t error = 2 * dx - dy;
    while (y != y2) {
      visit(x, y);
      if (error >= 0) {
        x += stepX;
        error -= 2 * dy;
      }
      y += stepY;
      error += 2 * dx;
    }
  }
  // The loops stop short of the end point, so it is visited here; a line of zero length visits its
  // one point.
  visit(x, y);
}

// The anti-aliased walk between float end points already shifted by the
// origin. Plot receives each pixel with its opacity trunc(weight * 255);
// column 0 and row 0 are never plotted. A segment of zero length plots
// nothing.
template <typename Plot>
void walkSmoothLine(float x1, float y1, float x2, float y2, int32_t width,
                    int32_t height, Plot plot) {
  constexpr float FULL = 255.0f;
  auto opacity = [](float weight) {
    return static_cast<int32_t>(weight * FULL);
  };
  if (x1 == x2 && y1 == y2) {
    return;
  }
  if (std::abs(x2 - x1) > std::abs(y2 - y1)) {
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    float gradient = (y2 - y1) / (x2 - x1);
    auto xs = static_cast<int32_t>(x1 + 0.5f);
    float ys = y1 + (static_cast<float>(xs) - x1) * gradient;
    float yy = ys + gradient;
    auto xe = static_cast<int32_t>(x2 + 0.5f);
    for (int32_t x = xs; x <= xe; ++x) {
      auto iy = static_cast<int32_t>(yy);
      float fraction = yy - static_cast<float>(iy);
      // The cast cuts toward zero, so a yy of -0.5 also gives row 0; leaving that row out keeps
      // negative fractions away from the opacity.
      if (x > 0 && x < width && iy > 0 && iy < height) {
        // With yy at 7.25, row 7 gets trunc(0.75 * 255) = 191 and row 8 gets 63.
        plot(x, iy, opacity(1.0f - fraction));
        if (iy + 1 < height) {
          plot(x, iy + 1, opacity(fraction));
        }
      }
      yy += gradient;
    }
    return;
  }
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // The height difference cannot be 0 here: it is at least the width difference, and equal end
  // points have already returned.
  float gradient = (x2 - x1) / (y2 - y1);
  auto ys = static_cast<int32_t>(y1 + 0.5f);
  float xx = x1 + (static_cast<float>(ys) - y1) * gradient + gradient;
  auto ye = static_cast<int32_t>(y2 + 0.5f);
  for (int32_t y = ys; y <= ye; ++y) {
    auto ix = static_cast<int32_t>(xx);
    float fraction = xx - static_cast<float>(ix);
    if (y > 0 && y < height && ix > 0 && ix < width) {
      if (gradient > 0.0f && gradient < 1.0f) {
        if (ix - 1 > 0) {
          plot(ix - 1, y, opacity(1.0f - fraction));
        }
        plot(ix, y, opacity(fraction));
      } else {
        plot(ix, y, opacity(1.0f - fraction));
        if (ix + 1 < width) {
          plot(ix + 1, y, opacity(fraction));
        }
      }
    }
    xx += gradient;
  }
}
