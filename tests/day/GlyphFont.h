#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/gui/BitmapFont.h"

#include <cstdint>

namespace day_test {

// A font of two coloured glyphs side by side in a 10 x 10 image: A is red,
// 6 wide, advances 8 and stands 1 right of its pen; B is green, 4 wide,
// advances 7 and reaches 2 left of its pen. Spaces advance 5; the side pad
// is 3, the top pad 2, lines are 12 apart, and a spacing of 4 that the
// glyph sprites leave out.
constexpr uint32_t GLYPH_A_PIXEL = 0xFFFF0000;
constexpr uint32_t GLYPH_B_PIXEL = 0xFF00FF00;
constexpr int32_t GLYPH_A_WIDTH = 6;
constexpr int32_t GLYPH_B_WIDTH = 4;
constexpr int32_t GLYPH_HEIGHT = 10;

inline RefPtr<BitmapFont> twoGlyphFont(uint32_t pixelA = GLYPH_A_PIXEL,
                                       uint32_t pixelB = GLYPH_B_PIXEL) {
  RefPtr<BitmapFont> font(new BitmapFont);
  RefPtr<MemorySurface32> image(
      new MemorySurface32(GLYPH_A_WIDTH + GLYPH_B_WIDTH, GLYPH_HEIGHT));
  for (int32_t y = 0; y < GLYPH_HEIGHT; ++y) {
    for (int32_t x = 0; x < GLYPH_A_WIDTH + GLYPH_B_WIDTH; ++x) {
      image->pixelWords()[image->pixelIndex(x, y)] =
          x < GLYPH_A_WIDTH ? pixelA : pixelB;
    }
  }
  font->image = image;
  Glyph &a = font->glyphs['A'];
  a.defined = true;
  a.rect = {0, 0, GLYPH_A_WIDTH, GLYPH_HEIGHT};
  a.width = 8;
  a.offsetx = 1;
  Glyph &b = font->glyphs['B'];
  b.defined = true;
  b.rect = {GLYPH_A_WIDTH, 0, GLYPH_B_WIDTH, GLYPH_HEIGHT};
  b.width = 7;
  b.offsetx = -2;
  font->glyphHeight = GLYPH_HEIGHT;
  font->lineheight = 12;
  font->spacewidth = 5;
  font->sidepad = 3;
  font->toppad = 2;
  font->charspacing = 4;
  return font;
}

} // namespace day_test
