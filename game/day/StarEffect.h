#pragma once

#include "engine/graphics/Sprite.h"

#include <cstdint>

// One twinkling star: starts at a random point of a rectangle, drifts away
// from the rectangle's middle, rises and falls back under a light gravity
// with its alpha swinging between 60 and 255, and removes itself after a
// random lifetime. Type tests see it as a plain sprite.
class StarEffect : public Sprite {
public:
  StarEffect(int32_t x0, int32_t y0, int32_t width, int32_t height, bool small);

  void update(int32_t elapsedMilliseconds) override;

  float posX = 0.0f;
  float posY = 0.0f;
  // The sprite's own alpha is this, cut to an integer.
  float starAlpha = 0.0f;
  // Pixels per tick of 20 ms.
  float velX = 0.0f;
  float velY = 0.0f;
  int32_t lifetime = 0;
  bool rising = false;
  float gravityScale = 1.0f;
};
