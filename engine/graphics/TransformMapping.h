#pragma once

#include "engine/graphics/AffineSpan.h"

#include <optional>

// Where a rotated and scaled image lands, clipped: the image origin goes to
// x + pivotX - trunc((pivotX cos + pivotY sin) scale) (and likewise in y),
// and each target pixel maps back to the image through the inverse steps.
std::optional<AffineSpan> mapRotateScale(double angle, double scale, int32_t x,
                                         int32_t y, int32_t pivotX,
                                         int32_t pivotY, int32_t imageWidth,
                                         int32_t imageHeight, const Rect &clip);

// The clipped target box of a stretch of the source rectangle
// (sx, sy, sw, sh) onto (dx, dy, dw, dh), or nothing when it is empty;
// dw and dh must not be 0.
std::optional<AffineSpan> mapStretch(int32_t sx, int32_t sy, int32_t sw,
                                     int32_t sh, int32_t dx, int32_t dy,
                                     int32_t dw, int32_t dh, const Rect &clip);
