#include "game/day/SpriteEffects.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Node.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/ResizeModifier.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/WaitModifier.h"

namespace {

constexpr int32_t SQUASH_WIDEN = 25;
constexpr int32_t SQUASH_FLATTEN = 15;
constexpr int32_t STRETCH_NARROW = 20;
constexpr int32_t STRETCH_RAISE = 15;
constexpr int32_t SQUASH_MS = 150;
constexpr int32_t STRETCH_MS = 100;
constexpr int32_t SETTLE_MS = 100;

Modifier *addBlocking(Sprite *sprite, Modifier *modifier) {
  modifier->flags |= Modifier::BLOCKING;
  return GameNode::addModifier(sprite, modifier);
}

} // namespace

RefCounted *createByClassName(const DialogDescriptions *descriptions,
                              const std::string &id) {
  if (descriptions == nullptr) {
    return nullptr;
  }
  Abstract *description = descriptions->document.find(id);
  if (!isKindOf(description, &Node::typeRecord)) {
    return nullptr;
  }
  return ClassRegistry::instance().createFromNode(description);
}

void jiggleSprite(Sprite *sprite, int32_t waitAfter, bool remove) {
  int32_t w = sprite->getWidth();
  int32_t h = sprite->getHeight();
  int32_t squashW = w + SQUASH_WIDEN;
  int32_t squashH = h - SQUASH_FLATTEN;
  int32_t stretchW = w - STRETCH_NARROW;
  int32_t stretchH = h + STRETCH_RAISE;
  addBlocking(sprite, new ResizeModifier(w, h, squashW, squashH, SQUASH_MS));
  addBlocking(sprite, new ResizeModifier(squashW, squashH, stretchW, stretchH,
                                         STRETCH_MS));
  Modifier *last =
      addBlocking(sprite, new ResizeModifier(stretchW, stretchH, remove ? 0 : w,
                                             remove ? 0 : h, SETTLE_MS));
  if (waitAfter > 0) {
    last = addBlocking(sprite, new WaitModifier(waitAfter));
  }
  if (remove) {
    last->flags |= Modifier::REMOVE_TARGET_WHEN_FINISHED;
  }
}
