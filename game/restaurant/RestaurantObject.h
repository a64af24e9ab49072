#pragma once

#include "game/restaurant/AnimatedSprite.h"
#include "game/restaurant/ControllerListener.h"

// The base of everything placed in the restaurant that stays put: the
// listener part the hub and the kitchen hold, and the drawn part hung in
// the restaurant's floor layer. Both parts answer the object's class
// record, so a kind test through either walks the same chain.
class RestaurantObject : public ControllerListener, public AnimatedSprite {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  RestaurantObject();
};
