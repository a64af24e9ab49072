#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/ChannelMap.h"
#include "engine/graphics/MemorySurface32.h"

#include <cstdint>
#include <vector>

// The frame the benchmark draws: an 800x600 opaque background, 200 sprites
// of 64x64 with per-pixel alpha at fixed pseudo-random places (some partly
// off each edge), 20 of them at canvas alpha 128 and 10 turned and scaled
// (5 smoothly), and 300 glyph masks of 8x12.
class StandardFrame {
public:
  static constexpr int32_t WIDTH = 800;
  static constexpr int32_t HEIGHT = 600;
  static constexpr int32_t SPRITE_SIZE = 64;
  static constexpr int32_t SPRITE_COUNT = 200;
  static constexpr int32_t GLYPH_WIDTH = 8;
  static constexpr int32_t GLYPH_HEIGHT = 12;
  static constexpr int32_t GLYPH_COUNT = 300;

  struct Place {
    int32_t x;
    int32_t y;
  };

  StandardFrame();

  void draw(Canvas &canvas) const;
  // The background and the 200 sprites, all plain, as the other libraries
  // draw them.
  void drawSubset(Canvas &canvas) const;

  const MemorySurface32 &getBackground() const { return *background; }
  const MemorySurface32 &getSprite() const { return *sprite; }
  const std::vector<Place> &getSpritePlaces() const { return spritePlaces; }

private:
  RefPtr<MemorySurface32> background;
  RefPtr<MemorySurface32> sprite;
  std::vector<RefPtr<ChannelMap>> glyphs;
  std::vector<Place> spritePlaces;
  std::vector<Place> glyphPlaces;
};
