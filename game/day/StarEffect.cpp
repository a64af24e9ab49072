/*
 * Draws a star's random motion once, in the constructor, and then steps it by elapsed time.
 * Position and alpha live in floats, and each update copies them, cut to integers, to the sprite
 * that is drawn. The lifetime counts down beside them and ends in a removal request.
 */
#include "game/day/StarEffect.h"

#include "engine/core/Random.h"
#include "engine/graphics/Interpolation.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameSections.h"

#include <cmath>

namespace {

constexpr const char *STAR_IMAGE = "STARSTAR";

constexpr uint32_t DRIFT_RANGE = 40;
constexpr int32_t DRIFT_CENTRE = 20;
constexpr uint32_t RISE_RANGE = 30;
constexpr float SPEED_UNIT = 0.1f;
constexpr uint32_t LIFETIME_RANGE = 2000;
constexpr int32_t SHORTEST_LIFETIME = 500;
constexpr uint32_t ALPHA_RANGE = 255;
constexpr float SMALL_SCALE = 0.25f;

constexpr float TICKS_PER_MS = 0.001f * 50.0f;
constexpr float ALPHA_PER_TICK = 20.0f;
constexpr float LOWEST_ALPHA = 60.0f;
constexpr float HIGHEST_ALPHA = 255.0f;
constexpr float GRAVITY = 0.05f;

// The global generator's next 32 bits; 0 when there is none.
uint32_t nextDraw() {
  Random *random = Random::instance();
  return random != nullptr ? static_cast<uint32_t>(random->next(32)) : 0;
}

// A point along one side of the rectangle; an empty or negative side
// gives its own length.
int32_t offsetAlong(uint32_t drawn, int32_t length) {
  // The test also keeps the modulo from dividing by zero.
  return length > 0
             ? static_cast<int32_t>(drawn % static_cast<uint32_t>(length))
             : length;
}

} // namespace

StarEffect::StarEffect(int32_t x0, int32_t y0, int32_t width, int32_t height,
                       bool small)
    : Sprite(0, 0, findLoaded<Surface>(STAR_IMAGE, GAME_PICTURES_SECTION)) {
  // Cast to signed before the subtraction: a draw of 5 gives -15, so -1.5 pixels per tick, where
  // unsigned arithmetic would wrap.
  velX = static_cast<float>(static_cast<int32_t>(nextDraw() % DRIFT_RANGE) -
                            DRIFT_CENTRE) *
         SPEED_UNIT;
  velY = -static_cast<float>(nextDraw() % RISE_RANGE) * SPEED_UNIT;
  lifetime =
      static_cast<int32_t>(nextDraw() % LIFETIME_RANGE) + SHORTEST_LIFETIME;
  // Since rising starts false, a star drawn below 60 jumps to 60 in its first update and brightens
  // from there.
  starAlpha = static_cast<float>(nextDraw() % ALPHA_RANGE);
  const int32_t offsetX = offsetAlong(nextDraw(), width);
  const int32_t offsetY = offsetAlong(nextDraw(), height);
  // Stars right of the middle drift right, the others left.
  velX = offsetX > width / 2 ? std::fabs(velX) : -std::fabs(velX);
  posX = static_cast<float>(x0 + offsetX);
  posY = static_cast<float>(y0 + offsetY);
  if (small) {
    velX *= SMALL_SCALE;
    velY *= SMALL_SCALE;
    gravityScale *= SMALL_SCALE;
    lifetime /= 2;
  }
}

void StarEffect::update(int32_t elapsedMilliseconds) {
  // 20 ms make one tick, so a 40 ms frame moves the star by twice its speed and its alpha by 40.
  const float ticks = static_cast<float>(elapsedMilliseconds) * TICKS_PER_MS;
  const float step = ALPHA_PER_TICK * ticks;
  if (rising) {
    starAlpha += step;
    if (starAlpha > HIGHEST_ALPHA) {
      starAlpha = HIGHEST_ALPHA;
      rising = false;
    }
  } else {
    starAlpha -= step;
    if (starAlpha < LOWEST_ALPHA) {
      starAlpha = LOWEST_ALPHA;
      rising = true;
    }
  }
  posX += ticks * velX;
  posY += ticks * velY;
  // Added after the move, so this step still used the old speed. At full gravity a star starting
  // at -2 turns round after 40 ticks, about 800 ms.
  velY += ticks * gravityScale * GRAVITY;
  // The fractions stay in the floats; stepping the integer position instead would lose speeds
  // below one pixel per update.
  setX(truncated(posX));
  setY(truncated(posY));
  setAlpha(truncated(starAlpha));
  lifetime -= elapsedMilliseconds;
  if (lifetime <= 0) {
    lifetime = 0;
    setRemoveRequested(true);
  }
}
