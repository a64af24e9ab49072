#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Modifier.h"

#include <cstdint>
#include <string>
#include <vector>

class Abstract;

// A node of a scene's tree. A parent holds one reference to each child,
// carried by the child's place in the parent's list; the parent and sibling
// links hold none. Game code links nodes with the static tree operations.
class GameNode : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  GameNode() = default;
  // Reads "name", "x", "y", "suspended", "visible", "children" and
  // "modifiers" from a description node; any other item reads as empty.
  explicit GameNode(Abstract *description);
  ~GameNode() override;
  GameNode(const GameNode &) = delete;
  GameNode &operator=(const GameNode &) = delete;

  virtual int32_t getX() const { return x; }
  virtual void setX(int32_t value) { x = value; }
  virtual int32_t getY() const { return y; }
  virtual void setY(int32_t value) { y = value; }
  virtual void setRemoveRequested(bool value) { removeRequested = value; }
  virtual void setVisible(bool value) { visible = value; }
  // Per-frame hook, run before the node's modifiers.
  virtual void update(int32_t elapsedMilliseconds) {
    (void)elapsedMilliseconds;
  }

  GameNode *getParent() const { return parent; }
  GameNode *getFirstChild() const { return firstChild; }
  GameNode *getNextSibling() const { return nextSibling; }
  bool isRemoveRequested() const { return removeRequested; }
  bool isVisible() const { return visible; }
  const std::vector<RefPtr<Modifier>> &getModifiers() const {
    return modifiers;
  }

  // Every attach detaches first, so the reference in hand passes to the new
  // parent: a moved node keeps its count, a new node gets its first one.
  static void appendChild(GameNode *parent, GameNode *child);
  static void insertBefore(GameNode *node, GameNode *sibling);
  // Leaves the caller holding one reference: the parent's, or a new one for
  // a node without a parent.
  static void detach(GameNode *node);
  // Releases the node and every sibling after it, the last one first.
  static void releaseSiblingChain(GameNode *node);
  // Unlinks the node from its parent and releases its children, last first.
  static void releaseChildren(GameNode *node);
  static int32_t absoluteX(const GameNode *node);
  static int32_t absoluteY(const GameNode *node);

  // A modifier already in the list is returned unchanged.
  static Modifier *addModifier(GameNode *node, Modifier *modifier,
                               bool atEnd = true);
  static void clearModifiers(GameNode *node);
  // The node's update, then its modifiers. The caller holds the node.
  static void runModifiers(GameNode *node, int32_t elapsedMilliseconds);

  // Freezes the subtree for the modifier walk; it is still drawn.
  bool suspended = false;
  std::string name;
  // The modifier walk that last ran the node, so that a node moved among
  // its siblings during a walk runs once in it.
  uint32_t walkStamp = 0;

protected:
  int32_t x = 0;
  int32_t y = 0;
  bool removeRequested = false;
  bool visible = true;

private:
  friend class NodeRemover;

  // Takes the node out of its parent's list, leaving its own links.
  static void unlinkFromParent(GameNode *node);
  void readChildren(Abstract *list);
  void readModifiers(Abstract *list);

  GameNode *parent = nullptr;
  GameNode *nextSibling = nullptr;
  GameNode *firstChild = nullptr;
  std::vector<RefPtr<Modifier>> modifiers;
};
