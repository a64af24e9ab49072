/*
 * Keeps a panel's components under an inner container node, and builds, searches and clips them by
 * walking that subtree. Objects made from descriptions go through addComponent like those added by
 * hand. Removal only sets a flag here, so a removed component can still be found by its own name
 * until it is unlinked.
 */
#include "engine/gui/Panel.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Vector.h"

const TypeRecord Panel::typeRecord{&Sprite::typeRecord};

namespace {

const ClassRegistration registration("Panel", createDescribed<Panel>,
                                     &Panel::typeRecord);

// Descends through plain nodes as well, so sprites below them are reached too; the starting node
// itself is not clipped.
void clipSubtree(GameNode *node, const Rect &clip) {
  for (GameNode *child = node->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    if (isKindOf(child, &Sprite::typeRecord)) {
      static_cast<Sprite *>(child)->setClipRect(clip.x, clip.y, clip.w, clip.h);
    }
    clipSubtree(child, clip);
  }
}

} // namespace

Panel::Panel() : Sprite(0, 0, 0, 0) { makeContainer(); }

Panel::Panel(Abstract *description) : Sprite(description) {
  // The container has to exist before createComponents, because addComponent appends to it.
  makeContainer();
  const Node &node = asNode(description);
  if (node.contains("components")) {
    // While this constructor runs, addComponent resolves to the Panel version even for a derived
    // object, so "components" go straight into this container.
    createComponents(node.findVector("components"));
  }
}

void Panel::makeContainer() {
  container = new GameNode();
  appendChild(this, container.get());
}

void Panel::createComponents(const Vector &descriptions) {
  for (const RefPtr<Abstract> &entry : descriptions.children) {
    RefPtr<RefCounted> made(
        ClassRegistry::instance().createFromNode(entry.get()));
    if (isKindOf(made.get(), &GameNode::typeRecord)) {
      addComponent(static_cast<GameNode *>(made.get()));
    }
  }
}

GameNode *Panel::findComponent(const std::string &componentName) {
  for (GameNode *child = container->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    if (child->name == componentName) {
      return child;
    }
    // A flagged panel is no longer searched inside, although the name test above still matches the
    // panel itself.
    if (!child->isRemoveRequested() && isKindOf(child, &Panel::typeRecord)) {
      if (GameNode *found =
              static_cast<Panel *>(child)->findComponent(componentName)) {
        return found;
      }
    }
  }
  return nullptr;
}

void Panel::addComponent(GameNode *component) {
  appendChild(container.get(), component);
  dirty = true;
}

void Panel::removeComponent(GameNode *component) {
  component->setRemoveRequested(true);
  dirty = true;
}

void Panel::applyClip() {
  const Rect *clip = getClipRect();
  // Without a clip rectangle the components keep whatever clipping they have.
  if (clip == nullptr) {
    return;
  }
  if (container->getFirstChild() != nullptr) {
    clipSubtree(container.get(), *clip);
  }
  dirty = true;
}
