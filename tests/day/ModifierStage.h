#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/graphics/Sprite.h"

#include <cstdint>

namespace day_test {

// A sprite hung under a scene root, run through the scene's modifier and
// removal walks with a fixed frame time.
struct ModifierStage {
  RefPtr<GameNode> root = new GameNode;
  RefPtr<Sprite> sprite = new Sprite(0, 0, 20, 10);
  ModifierUpdater updater{root.get()};
  NodeRemover remover{root.get()};

  ModifierStage() { GameNode::appendChild(root.get(), sprite.get()); }

  template <typename M> M *add(M *modifier, uint32_t flags = 0) {
    modifier->flags = flags;
    GameNode::addModifier(sprite.get(), modifier);
    return modifier;
  }
  void frame(uint32_t elapsed) {
    updater.update(elapsed);
    remover.update(elapsed);
  }
  bool idle() const { return sprite->getModifiers().empty(); }
  bool onStage() const { return sprite->getParent() == root.get(); }
};

} // namespace day_test
