/*
 * Small helpers for effects that cope with a missing generator or picture themselves instead of
 * leaving the test to their callers.
 */
#include "game/day/EffectSupport.h"

#include "engine/core/Random.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"

Modifier *chainModifier(GameNode *node, Modifier *modifier, uint32_t flags) {
  modifier->flags |= flags;
  return GameNode::addModifier(node, modifier);
}

uint32_t randomDraw(uint32_t n) {
  Random *random = Random::instance();
  // A modulo by 0 is undefined, so this returns before a number is drawn.
  if (n == 0 || random == nullptr) {
    return 0;
  }
  // The draw is made unsigned before the modulo, so a draw of -1 counts as 4294967295 and gives 5
  // for n = 10.
  return static_cast<uint32_t>(random->next(32)) % n;
}

uint32_t randomBit() {
  Random *random = Random::instance();
  return random != nullptr ? static_cast<uint32_t>(random->next(32)) & 1u : 0;
}

Surface *effectImage(const std::string &name, const std::string &section) {
  return findLoaded<Surface>(name, section);
}

void splitStackedFrames(Sprite *sprite, int32_t frames) {
  if (sprite->getImage() != nullptr) {
    sprite->splitFrames(frames, false, true);
  }
}
