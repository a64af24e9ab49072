/*
 * Sets the alpha for the time passed so far and only then adds the frame's time, so the alpha
 * shown belongs to the start of the frame.
 */
#include "engine/graphics/AlphaFadeModifier.h"

#include "engine/graphics/Interpolation.h"
#include "engine/graphics/Sprite.h"

const TypeRecord AlphaFadeModifier::typeRecord{&Modifier::typeRecord};

void AlphaFadeModifier::apply(int32_t elapsedMilliseconds) {
  Sprite *sprite = targetSprite();
  if (sprite == nullptr) {
    finish();
    return;
  }
  // A duration of zero ends here in the first frame.
  if (elapsed >= duration) {
    currentAlpha = static_cast<float>(toAlpha);
    elapsed = duration;
    finish();
  } else {
    currentAlpha = static_cast<float>(fromAlpha) +
                   static_cast<float>(toAlpha - fromAlpha) *
                       progressOf(elapsed, duration, false);
  }
  sprite->setAlpha(truncated(currentAlpha));
  elapsed += elapsedMilliseconds;
}
