#pragma once

#include "game/restaurant/AnimatedSprite.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/PathWalker.h"

class Abstract;

// Everybody who walks in the restaurant: the sprite follows the walker's
// route every frame.
class Person : public ControllerListener, public AnimatedSprite {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Takes "walk_speed" of the person's description entry; the creator sets
  // the walker's graph and places it.
  explicit Person(Abstract *description);

  void update(int32_t elapsedMilliseconds) override;

  PathWalker walker;
  // Restored whenever staff become idle.
  float normalSpeed;
  float speed;

protected:
  // What a person not on the graph has walked this frame.
  virtual float unplacedDistance() const { return 0.0f; }
};
