/*
 * Draws one frame: the current scene's own picture first, then the tree under root, depth first.
 * While a node's children are drawn the canvas origin is moved by the node's position, so children
 * are placed relative to their parent. Without a canvas nothing is drawn.
 */
#include "engine/graphics/RenderTask.h"

#include "engine/graphics/Canvas.h"
#include "engine/graphics/SceneManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Display.h"

const TypeRecord RenderTask::typeRecord{&Task::typeRecord};

void RenderTask::update(uint32_t elapsedMilliseconds) {
  (void)elapsedMilliseconds;
  Display *display = Display::instance();
  Canvas *canvas = display != nullptr ? display->getCanvas() : nullptr;
  // The scene is not in its own tree: its background goes under it first.
  SceneManager *manager = SceneManager::instance();
  if (canvas != nullptr && manager != nullptr && manager->getCurrent()) {
    manager->getCurrent()->draw(canvas);
  }
  if (root) {
    renderWalk(canvas, root.get(), root.get());
  }
}

void RenderTask::renderWalk(Canvas *canvas, GameNode *root, GameNode *node) {
  if (!node->isVisible() || node->isRemoveRequested()) {
    return;
  }
  if (canvas != nullptr && isKindOf(node, &Sprite::typeRecord)) {
    static_cast<Sprite *>(node)->draw(canvas);
  }
  // Read once, so the closing translate undoes exactly the opening one even if a child's draw
  // moves this node.
  int32_t x = node->getX();
  int32_t y = node->getY();
  if (node->getFirstChild() == nullptr || canvas == nullptr) {
    return;
  }
  canvas->translate(x, y);
  // Held while drawn: a draw may reach back into the tree.
  RefPtr<GameNode> child = node->getFirstChild();
  while (child) {
    renderWalk(canvas, root, child.get());
    child = child->getNextSibling();
  }
  canvas->translate(-x, -y);
}
