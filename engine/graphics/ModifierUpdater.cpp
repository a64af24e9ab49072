#include "engine/graphics/ModifierUpdater.h"

const TypeRecord ModifierUpdater::typeRecord{&Task::typeRecord};

void ModifierUpdater::update(uint32_t elapsedMilliseconds) {
  if (root) {
    modifierWalk(root.get(), static_cast<int32_t>(elapsedMilliseconds));
  }
}

void ModifierUpdater::modifierWalk(GameNode *node,
                                   int32_t elapsedMilliseconds) {
  static uint32_t lastStamp = 0;
  walk(node, elapsedMilliseconds, ++lastStamp);
}

void ModifierUpdater::walk(GameNode *node, int32_t elapsedMilliseconds,
                           uint32_t stamp) {
  GameNode::runModifiers(node, elapsedMilliseconds);
  // The first child is read only now, so that children added during the
  // node's update run in this frame. A child may move among its siblings
  // while it runs (the floor keeps itself in y order), or detach or release
  // itself or its siblings. The walk therefore goes on behind the child it
  // passed last, which stands where it stood, and skips the children that
  // already had their turn: every child runs once, whichever way one of
  // them moved. The sibling that followed the running child is held so that
  // it outlives the child's walk.
  RefPtr<GameNode> passed;
  RefPtr<GameNode> child = node->getFirstChild();
  while (child) {
    if (child->walkStamp != stamp) {
      child->walkStamp = stamp;
      RefPtr<GameNode> following = child->getNextSibling();
      if (!child->suspended && !child->isRemoveRequested()) {
        walk(child.get(), elapsedMilliseconds, stamp);
      }
      if (!passed || passed->getParent() == node) {
        child = passed ? passed->getNextSibling() : node->getFirstChild();
        continue;
      }
      // The child passed last has left: go on from where the running one,
      // or else the one that followed it, now stands.
      if (child->getParent() == node) {
        passed = child;
        child = child->getNextSibling();
      } else if (following && following->getParent() == node) {
        passed = nullptr;
        child = following;
      } else {
        passed = nullptr;
        child = node->getFirstChild();
      }
      continue;
    }
    passed = child;
    child = child->getNextSibling();
  }
}
