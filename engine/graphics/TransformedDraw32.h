#pragma once

#include "engine/graphics/AffineSpan.h"
#include "engine/graphics/Surface.h"

// Draws the image through an affine mapping onto a 32-bit target: every box
// pixel whose source position lies inside the image is drawn from the
// nearest source pixel, or bilinearly when smooth (except on the image's
// last row and column). Positions outside the image leave the pixel.
void drawTransformed32(Surface *target, Surface *image, const AffineSpan &span,
                       int32_t alpha, bool smooth);
