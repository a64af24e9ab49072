#pragma once

#include "engine/graphics/AffineSpan.h"
#include "engine/graphics/MemorySurface16.h"

// Draws a 5-6-5 image (a display copy) through an affine mapping onto a
// 16-bit target, nearest sample only; source positions outside the image
// leave the pixel. With alpha every sample is blended at its alpha times the
// canvas alpha.
void drawTransformed16(MemorySurface16 *target, MemorySurface16 *image,
                       const AffineSpan &span, int32_t alpha, bool useAlpha);
