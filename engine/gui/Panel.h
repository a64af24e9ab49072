#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"

#include <string>

class Abstract;
class Vector;

// A container widget: its components hang under an inner container node,
// the panel's last child, so they are drawn above anything else the panel
// holds and are found, added, removed and clipped together.
class Panel : public Sprite {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // An empty panel of size 0 x 0.
  Panel();
  // The sprite's keys, then "components".
  explicit Panel(Abstract *description);

  // Depth first, a component's own name before its inside; it looks into
  // panels that are not flagged for removal.
  virtual GameNode *findComponent(const std::string &componentName);
  // The named component when it is of the kind asked for, else null.
  template <typename T> T *findComponentOf(const std::string &componentName) {
    return asKindOf<T>(findComponent(componentName));
  }
  virtual void addComponent(GameNode *component);
  // Flags the component; the scene's node remover unlinks it after the
  // frame.
  virtual void removeComponent(GameNode *component);
  // Gives every sprite among the components the panel's clip rectangle.
  virtual void applyClip();

  // Entries whose class is not registered, or is not a node, are skipped.
  void createComponents(const Vector &descriptions);
  GameNode *getContainer() const { return container.get(); }

protected:
  RefPtr<GameNode> container;

private:
  void makeContainer();
};
