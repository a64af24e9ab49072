/*
 * Draws the register, turns a click into an errand for the worker and drives a glow child sprite.
 * Two sources steer the glow: the pointer test in update and the hold set by fadeGlow. While the
 * hold is on, update leaves the glow and hovered alone. Both sources end in fadeGlowTo.
 */
#include "game/restaurant/Register.h"

#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/FlyingSprites.h"
#include "game/day/GameSections.h"
#include "game/day/PlayEffect.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/WorkerTaskManager.h"

const TypeRecord Register::typeRecord{&RestaurantObject::typeRecord};

namespace {

constexpr const char *NODE_NAME = "OBJECT_REGISTER";
constexpr const char *REGISTER_IMAGE = "REGISTER";
constexpr const char *GLOW_IMAGE = "REGISTER_GLOW";
constexpr const char *COIN_IMAGE = "COIN_ROTATE";
constexpr const char *CLICK_SOUND = "SOUND_MOUSECLICK";

constexpr int32_t FRAMES_PER_SECOND = 25;
constexpr int32_t GLOW_X = -1;
constexpr int32_t GLOW_Y = 0;
constexpr int32_t LIT = 255;
constexpr int32_t UNLIT = 0;

// The coins fall from above the register into its drawer.
constexpr int32_t COIN_X = -19;
constexpr int32_t COIN_START_Y = -175;
constexpr int32_t COIN_END_Y = -105;
constexpr int32_t COIN_FRAMES = 18;

} // namespace

Register::Register()
    : glow(new Sprite(GLOW_X, GLOW_Y,
                      findLoaded<Surface>(GLOW_IMAGE, GAME_PICTURES_SECTION))) {
  name = NODE_NAME;
  addAnimation(findLoaded<Surface>(REGISTER_IMAGE, GAME_PICTURES_SECTION), 1,
               FRAMES_PER_SECOND, false);
  setAnimation(0, 0, false);
  // Dark to match hovered being false, so the first update starts a fade only if the pointer is
  // already there.
  glow->setAlpha(UNLIT);
  glow->setAnchorKind(Sprite::ANCHOR_BOTTOM);
  GameNode::appendChild(this, glow.get());
}

bool Register::onClick() {
  if (blocked) {
    return false;
  }
  playEffect(CLICK_SOUND, GAME_SOUNDS_SECTION);
  if (WorkerTaskManager *manager = WorkerTaskManager::instance()) {
    manager->queueRegister(this);
  }
  return true;
}

void Register::update(int32_t elapsedMilliseconds) {
  advanceFrame(elapsedMilliseconds);
  GameController *hub = GameController::instance();
  if (hub == nullptr || taskQueued) {
    return;
  }
  const bool onRegister = containsPoint(hub->pointerX, hub->pointerY);
  // Only a change starts a fade; starting one on every update would keep replacing the running
  // fade and stretch it out.
  if (onRegister != hovered) {
    hovered = onRegister;
    fadeGlowTo(onRegister ? LIT : UNLIT);
  }
}

void Register::fadeGlow(bool on) {
  taskQueued = on;
  fadeGlowTo(on ? LIT : UNLIT);
}

void Register::spinCoin(int32_t count) {
  flySpriteAlongPath(this, COIN_X, COIN_START_Y, COIN_X, COIN_END_Y,
                     findLoaded<Surface>(COIN_IMAGE, GAME_PICTURES_SECTION),
                     count, COIN_FRAMES);
}

void Register::fadeGlowTo(int32_t alpha) {
  // A fade still running is dropped first, or two would write the alpha at once. The new one takes
  // the full 500 ms however short the way, from 200 to 255 as from 0.
  GameNode::clearModifiers(glow.get());
  GameNode::addModifier(
      glow.get(),
      new AlphaFadeModifier(glow->getAlpha(), alpha, GLOW_FADE_MILLISECONDS));
}
