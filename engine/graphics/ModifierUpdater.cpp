#include "engine/graphics/ModifierUpdater.h"

const TypeRecord ModifierUpdater::typeRecord{&Task::typeRecord};

void ModifierUpdater::update(uint32_t elapsedMilliseconds) {
  if (root) {
    modifierWalk(root.get(), static_cast<int32_t>(elapsedMilliseconds));
  }
}

void ModifierUpdater::modifierWalk(GameNode *node,
                                   int32_t elapsedMilliseconds) {
  GameNode::runModifiers(node, elapsedMilliseconds);
  // The first child is read only now, so that children added during the
  // node's update run in this frame. Children may detach or release
  // themselves or their siblings while they run, so the walk holds the
  // child, the sibling after it and the last child that stayed, and goes on
  // from whichever of them is still linked here.
  RefPtr<GameNode> previous;
  RefPtr<GameNode> child = node->getFirstChild();
  while (child) {
    RefPtr<GameNode> following = child->getNextSibling();
    if (!child->suspended && !child->isRemoveRequested()) {
      modifierWalk(child.get(), elapsedMilliseconds);
    }
    GameNode *next = nullptr;
    if (child->getParent() == node) {
      previous = child;
      next = child->getNextSibling();
    } else if (!previous) {
      next = node->getFirstChild();
    } else if (previous->getParent() == node) {
      next = previous->getNextSibling();
    } else if (following && following->getParent() == node) {
      next = following.get();
    }
    child = next;
  }
}
