/*
 * Steps a sprite's display size from start to end over the duration. Each apply shows the size for
 * the time elapsed so far and then adds the new time; once the duration is reached, the next call
 * writes the exact end size and finishes.
 */
#include "engine/graphics/ResizeModifier.h"

#include "engine/core/FastRound.h"
#include "engine/graphics/Interpolation.h"
#include "engine/graphics/Sprite.h"

const TypeRecord ResizeModifier::typeRecord{&Modifier::typeRecord};

void ResizeModifier::apply(int32_t elapsedMilliseconds) {
  Sprite *sprite = targetSprite();
  if (sprite == nullptr) {
    finish();
    return;
  }
  if (duration <= 0) {
    done = true;
  }
  if (done) {
    finish();
    if (resizeW) {
      sprite->setDisplayWidth(endW);
    }
    if (resizeH) {
      sprite->setDisplayHeight(endH);
    }
    // Compares both axes, since one may be switched off and keep its own stretch; only a full
    // match with the natural size drops the rectangle.
    const Rect *shown = sprite->getDisplayRect();
    int32_t shownW = shown != nullptr ? shown->w : sprite->getWidth();
    int32_t shownH = shown != nullptr ? shown->h : sprite->getHeight();
    if (shownW == sprite->getWidth() && shownH == sprite->getHeight()) {
      sprite->clearDisplayRect();
      sprite->dirty = true;
    }
    return;
  }
  float t = progressOf(elapsed, duration, smooth);
  currentW = static_cast<float>(startW) + static_cast<float>(endW - startW) * t;
  currentH = static_cast<float>(startH) + static_cast<float>(endH - startH) * t;
  if (resizeW) {
    sprite->setDisplayWidth(fastRound(currentW));
  }
  if (resizeH) {
    sprite->setDisplayHeight(fastRound(currentH));
  }
  elapsed += elapsedMilliseconds;
  if (elapsed >= duration) {
    done = true;
    elapsed = duration;
  }
}
