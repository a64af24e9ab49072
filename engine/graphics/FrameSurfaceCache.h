#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Surface.h"

// A copy of one frame of an animation strip, for the drawing forms that
// take a whole surface. It is made again only when the frame or the image
// changes.
class FrameSurfaceCache {
public:
  // The frame's pixels as a surface of its own; the image itself when it
  // is not 32-bit or the copy cannot be made.
  Surface *frameOf(Surface *image, const Rect &frame);

private:
  RefPtr<Surface> copy;
  RefPtr<Surface> copiedFrom;
  Rect copiedFrame;
};
