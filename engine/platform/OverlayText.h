#pragma once

#include "platform/DirectDraw.h"

#include <cstdint>
#include <string>
#include <vector>

// Draws lines of text straight into a 16- or 32-bit surface in a small
// built-in pixel font: black letters outlined in white, so that they read
// on any picture. Meant for the frame counter; letters are drawn in upper
// case and characters the font lacks as blanks.
class OverlayText {
public:
  static constexpr int32_t LINE_SPACING = 18;

  static void draw(IDirectDrawSurface7 &surface, int32_t x, int32_t y,
                   const std::vector<std::string> &lines);
};
