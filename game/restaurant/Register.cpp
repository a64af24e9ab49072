#include "game/restaurant/Register.h"

#include "engine/graphics/AlphaFadeModifier.h"

const TypeRecord Register::typeRecord{&RestaurantObject::typeRecord};

Register::Register() : glow(new Sprite(0, 0, nullptr)) { glow->setAlpha(0); }

void Register::fadeGlow() {
  taskQueued = false;
  GameNode::clearModifiers(glow.get());
  GameNode::addModifier(
      glow.get(),
      new AlphaFadeModifier(glow->getAlpha(), 0, GLOW_FADE_MILLISECONDS));
}
