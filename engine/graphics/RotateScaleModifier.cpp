/*
 * Interpolates a sprite's rotation and scale. Each apply uses the time gathered before it, and the
 * call after the duration is reached sets the end values and finishes.
 */
#include "engine/graphics/RotateScaleModifier.h"

#include "engine/graphics/Interpolation.h"
#include "engine/graphics/Sprite.h"

const TypeRecord RotateScaleModifier::typeRecord{&Modifier::typeRecord};

void RotateScaleModifier::apply(int32_t elapsedMilliseconds) {
  Sprite *sprite = targetSprite();
  if (sprite == nullptr) {
    finish();
    return;
  }
  // Progress is computed only for a positive duration; otherwise the end values are set in this
  // same call.
  if (duration <= 0) {
    done = true;
  } else {
    float t = progressOf(elapsed, duration, smooth);
    currentScale = startScale + (endScale - startScale) * t;
    currentRotation = startRotation + (endRotation - startRotation) * t;
  }
  if (done) {
    finish();
    sprite->scale = endScale;
    sprite->setRotation(endRotation);
    return;
  }
  if (scaleEnabled) {
    sprite->scale = currentScale;
  }
  sprite->setRotation(currentRotation);
  elapsed += elapsedMilliseconds;
  if (elapsed >= duration) {
    done = true;
    elapsed = duration;
  }
}
