/*
 * Builds a fixed test scene from computed pictures and seeded random numbers, so that different
 * renderers can be timed on the same work. The constructor makes the pictures and places once, and
 * the two draw methods only read them. One generator serves the sprite places first and the glyphs
 * after them, so changing the number or order of draws changes what follows.
 */
#include "benchmarks/StandardFrame.h"

#include "engine/core/Random.h"
#include "engine/graphics/SurfaceFactory.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t PLACEMENT_SEED = 1234;
constexpr int32_t GLYPH_KINDS = 64;
constexpr int32_t HALF_ALPHA = 128;
constexpr int32_t HALF_ALPHA_SPRITES = 20;
constexpr int32_t TURNED_SPRITES = 10;
constexpr int32_t SMOOTH_SPRITES = 5;
constexpr float DISC_RADIUS = 26.0f;
constexpr float RIM_WIDTH = 5.0f;

// An opaque disc with a soft rim and clear corners, coloured by position.
RefPtr<MemorySurface32> makeSprite(int32_t size) {
  RefPtr<MemorySurface32> image = makeMemorySurface32(size, size);
  float centre = static_cast<float>(size) / 2.0f;
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      // Measured from the middle of the pixel, which keeps the disc symmetric.
      float distance = std::hypot(static_cast<float>(x) + 0.5f - centre,
                                  static_cast<float>(y) + 0.5f - centre);
      // Full up to radius 26 and clear from 31 on: at distance 28.5 the coverage is 2.5 / 5 = 0.5,
      // alpha 127.
      float coverage = std::clamp(
          (DISC_RADIUS + RIM_WIDTH - distance) / RIM_WIDTH, 0.0f, 1.0f);
      auto alpha = static_cast<uint32_t>(coverage * 255.0f);
      // Fits in eight bits for sizes up to 64; beyond that red would run into alpha and green into
      // red.
      auto red = static_cast<uint32_t>(x * 4);
      auto green = static_cast<uint32_t>(y * 4);
      image->pixelWords()[y * size + x] =
          alpha << 24 | red << 16 | green << 8 | 0x60;
    }
  }
  return image;
}

RefPtr<MemorySurface32> makeBackground() {
  RefPtr<MemorySurface32> image =
      makeMemorySurface32(StandardFrame::WIDTH, StandardFrame::HEIGHT);
  for (int32_t y = 0; y < StandardFrame::HEIGHT; ++y) {
    for (int32_t x = 0; x < StandardFrame::WIDTH; ++x) {
      auto shade = static_cast<uint32_t>((x ^ y) & 0xFF);
      image->pixelWords()[y * StandardFrame::WIDTH + x] =
          0xFF000000u | shade << 16 |
          static_cast<uint32_t>(y * 255 / 600) << 8 | 0x40;
    }
  }
  // Matches the pixels above, whose alpha is 255 throughout.
  image->hasAlpha = false;
  return image;
}

RefPtr<ChannelMap> makeGlyph(Random &random) {
  RefPtr<ChannelMap> glyph =
      new ChannelMap(StandardFrame::GLYPH_WIDTH, StandardFrame::GLYPH_HEIGHT);
  for (int32_t i = 0;
       i < StandardFrame::GLYPH_WIDTH * StandardFrame::GLYPH_HEIGHT; ++i) {
    // About a quarter of the pixels are clear, a quarter full and the rest random, so a mask has
    // both extremes and partial coverage.
    int32_t kind = random.nextInt(4);
    glyph->data()[i] = static_cast<uint8_t>(kind == 0   ? 0
                                            : kind == 1 ? 255
                                                        : random.nextInt(256));
  }
  return glyph;
}

} // namespace

StandardFrame::StandardFrame()
    : background(makeBackground()), sprite(makeSprite(SPRITE_SIZE)) {
  Random random(PLACEMENT_SEED, 0);
  // The first four stick out of the left, right, top and bottom edges.
  spritePlaces = {
      {-20, 100}, {WIDTH - 30, 200}, {300, -25}, {500, HEIGHT - 40}};
  while (static_cast<int32_t>(spritePlaces.size()) < SPRITE_COUNT) {
    // Moving the range back by half a sprite lets random places cross the edges too.
    spritePlaces.push_back(
        {random.nextInt(WIDTH + SPRITE_SIZE) - SPRITE_SIZE / 2,
         random.nextInt(HEIGHT + SPRITE_SIZE) - SPRITE_SIZE / 2});
  }
  for (int32_t i = 0; i < GLYPH_KINDS; ++i) {
    glyphs.push_back(makeGlyph(random));
  }
  // Sixty glyphs a row, the rows 100 apart: glyph 61 is second in its row, at y 140.
  for (int32_t i = 0; i < GLYPH_COUNT; ++i) {
    glyphPlaces.push_back(
        {20 + (i % 60) * (GLYPH_WIDTH + 1), 40 + (i / 60) * 100});
  }
}

// The same work as PixmanSubset and SdlSubset: the background, then each sprite unturned at its
// place.
void StandardFrame::drawSubset(Canvas &canvas) const {
  canvas.copyImage(background.get(), 0, 0, 0, 0, WIDTH, HEIGHT);
  for (const Place &place : spritePlaces) {
    canvas.drawImage(sprite.get(), place.x, place.y);
  }
}

void StandardFrame::draw(Canvas &canvas) const {
  canvas.copyImage(background.get(), 0, 0, 0, 0, WIDTH, HEIGHT);
  for (int32_t i = 0; i < SPRITE_COUNT; ++i) {
    const Place &place = spritePlaces[static_cast<size_t>(i)];
    if (i < TURNED_SPRITES) {
      // The first ten sprites go from angle 0.3 and scale 0.75 to angle 3.0 and scale 1.2, five of
      // them smooth.
      double angle = 0.3 * (i + 1);
      double scale = 0.75 + 0.05 * i;
      int32_t pivot = SPRITE_SIZE / 2;
      if (i < SMOOTH_SPRITES) {
        canvas.drawRotatedScaledSmooth(sprite.get(), angle, scale, place.x,
                                       place.y, pivot, pivot);
      } else {
        canvas.drawRotatedScaled(sprite.get(), angle, scale, place.x, place.y,
                                 pivot, pivot);
      }
      continue;
    }
    // Sprites 10 to 29 are drawn at half alpha, the later ones at full.
    canvas.setAlpha(i < TURNED_SPRITES + HALF_ALPHA_SPRITES ? HALF_ALPHA : 255);
    canvas.drawImage(sprite.get(), place.x, place.y);
  }
  // Keeps the glyphs at full alpha whatever the last sprite used.
  canvas.setAlpha(255);
  canvas.setColor(Color(0xFFF0C0));
  for (int32_t i = 0; i < GLYPH_COUNT; ++i) {
    const Place &place = glyphPlaces[static_cast<size_t>(i)];
    // The 64 masks are used in turn, so glyph 64 shows the first one again.
    canvas.drawMask(glyphs[static_cast<size_t>(i % GLYPH_KINDS)].get(), place.x,
                    place.y);
  }
}
