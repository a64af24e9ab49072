#include "engine/graphics/NodeRemover.h"

const TypeRecord NodeRemover::typeRecord{&Task::typeRecord};

void NodeRemover::update(uint32_t elapsedMilliseconds) {
  (void)elapsedMilliseconds;
  if (root) {
    removeWalk(root.get());
  }
}

void NodeRemover::removeWalk(GameNode *node) {
  // The walk's own references keep a released child alive until the walk
  // has stepped past it.
  RefPtr<GameNode> child = node->firstChild;
  while (child) {
    RefPtr<GameNode> following = child->nextSibling;
    if (child->parent == node) {
      removeWalk(child.get());
    }
    child = following;
  }
  if (!node->removeRequested) {
    return;
  }
  if (node->parent != nullptr) {
    GameNode::unlinkFromParent(node);
  }
  node->parent = nullptr;
  node->nextSibling = nullptr;
  node->setRemoveRequested(false);
  node->release();
}
