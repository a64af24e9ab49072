/*
 * Checks the target's type record before downcasting, so that a non-sprite node yields null.
 */
#include "engine/graphics/Modifier.h"

#include "engine/graphics/Sprite.h"

const TypeRecord Modifier::typeRecord{&RefCounted::typeRecord};

Sprite *Modifier::targetSprite() const {
  return isKindOf(target, &Sprite::typeRecord) ? static_cast<Sprite *>(target)
                                               : nullptr;
}
