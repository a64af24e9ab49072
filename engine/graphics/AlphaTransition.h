#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/graphics/TransitionScene.h"

#include <cstdint>

class Abstract;
class GameNode;

// A cross-fade between still pictures of the two scenes: the target's
// picture, taken right after its activation, fades in over the source's.
class AlphaTransition : public TransitionScene {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t DEFAULT_DURATION = 1000;

  // "time": the fade's duration in milliseconds. Null gives the defaults.
  explicit AlphaTransition(Abstract *description);

  // Starts the target and the fade, and takes both pictures; the
  // full-screen handler moves to the target, deaf until the end.
  void activate() override;
  void finish() override;

  Sprite *getSourceSprite() const { return sourceSprite; }
  Sprite *getTargetSprite() const { return targetSprite; }

  int32_t duration = DEFAULT_DURATION;

private:
  // Draws the scene as its render task would, into the sprite's picture in
  // the display's pixel format.
  static void takeSnapshot(Scene *scene, Sprite *sprite);
  static void finishTransitionCallback(void *context, GameNode *node);

  // Children of the root, which holds their references.
  Sprite *sourceSprite = nullptr;
  Sprite *targetSprite = nullptr;
};
