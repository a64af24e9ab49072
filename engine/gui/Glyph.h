#pragma once

#include "engine/graphics/Rect.h"

#include <cstdint>

// Where one character's glyph lies in a bitmap font's image and how it
// moves the pen.
struct Glyph {
  bool defined = false;
  Rect rect;
  // The pen's advance after the glyph.
  int32_t width = 0;
  // The glyph's place from the pen, for every glyph but a text's first.
  int32_t offsetx = 0;
};
