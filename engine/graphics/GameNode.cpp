/*
 * Builds a scene tree from description nodes, keeps its links and reference counts in step, and
 * runs the modifiers attached to a node. Children form a singly linked list in which the parent's
 * reference travels with the child's place, so attaching goes through detach, which leaves one
 * reference for the new place. The destructor gives back the children first and the modifiers
 * after them. Modifiers may change the list while they run, so runModifiers finds its place again
 * after each one.
 */
#include "engine/graphics/GameNode.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"

#include <algorithm>
#include <iterator>

const TypeRecord GameNode::typeRecord{&RefCounted::typeRecord};

static const ClassRegistration registration("GameNode",
                                            createDescribed<GameNode>);

namespace {

// Takes ownership of a freshly created object that turned out to be of the
// wrong kind, so that it is destroyed.
void discard(RefCounted *object) { RefPtr<RefCounted> dropped(object); }

// Creates each entry of a description list through the class registry and
// hands the objects of the expected kind to `use`; entries that are not
// nodes or name no class of that kind are skipped.
template <typename T, typename Use> void createEach(Abstract *list, Use use) {
  Vector &entries = asVector(list);
  for (int32_t i = 0; i < entries.count(); ++i) {
    Abstract *entry = entries.at(i);
    if (entry == nullptr || entry->kind != Abstract::KIND_NODE) {
      continue;
    }
    RefCounted *object = ClassRegistry::instance().createFromNode(entry);
    if (object == nullptr) {
      continue;
    }
    if (!isKindOf(object, &T::typeRecord)) {
      discard(object);
      continue;
    }
    use(static_cast<T *>(object));
  }
}

} // namespace

GameNode::GameNode(Abstract *description) {
  if (description == nullptr) {
    return;
  }
  Node &node = asNode(description);
  if (node.contains("name")) {
    name = node.findValue("name").toString();
  }
  if (node.contains("x")) {
    x = node.findValue("x").toInt();
  }
  if (node.contains("y")) {
    y = node.findValue("y").toInt();
  }
  if (node.contains("suspended")) {
    suspended = node.findValue("suspended").toBool();
  }
  if (node.contains("visible")) {
    visible = node.findValue("visible").toBool();
  }
  if (node.contains("children")) {
    readChildren(&node.findVector("children"));
  }
  // Modifiers come last, so the position, flags and children are already in place when each one
  // receives its target.
  if (node.contains("modifiers")) {
    readModifiers(&node.findVector("modifiers"));
  }
}

void GameNode::readChildren(Abstract *list) {
  createEach<GameNode>(list,
                       [this](GameNode *child) { appendChild(this, child); });
}

void GameNode::readModifiers(Abstract *list) {
  createEach<Modifier>(
      list, [this](Modifier *modifier) { addModifier(this, modifier, true); });
}

GameNode::~GameNode() {
  releaseChildren(this);
  clearModifiers(this);
}

void GameNode::appendChild(GameNode *parent, GameNode *child) {
  detach(child);
  child->parent = parent;
  // Walking a pointer to the link, not to the node, lets an empty list and a filled one end in the
  // same store.
  GameNode **link = &parent->firstChild;
  while (*link != nullptr) {
    link = &(*link)->nextSibling;
  }
  *link = child;
  child->setRemoveRequested(false);
}

// The sibling must have a parent and be another node than the one moved. A node already standing
// right before it is left alone, its remove request included.
void GameNode::insertBefore(GameNode *node, GameNode *sibling) {
  if (node->nextSibling == sibling) {
    return;
  }
  detach(node);
  GameNode *newParent = sibling->parent;
  node->parent = newParent;
  node->nextSibling = sibling;
  node->setRemoveRequested(false);
  GameNode **link = &newParent->firstChild;
  while (*link != sibling) {
    link = &(*link)->nextSibling;
  }
  *link = node;
}

void GameNode::unlinkFromParent(GameNode *node) {
  GameNode **link = &node->parent->firstChild;
  while (*link != nullptr && *link != node) {
    link = &(*link)->nextSibling;
  }
  if (*link == node) {
    *link = node->nextSibling;
  }
}

void GameNode::detach(GameNode *node) {
  node->setRemoveRequested(false);
  if (node->parent == nullptr) {
    // This reference stands in for the one a parent would have handed back, so callers can treat
    // both cases alike.
    node->addRef();
    return;
  }
  unlinkFromParent(node);
  node->parent = nullptr;
  node->nextSibling = nullptr;
}

// The recursion reaches the end of the chain before it releases anything, so its depth grows with
// the number of siblings.
void GameNode::releaseSiblingChain(GameNode *node) {
  if (node->nextSibling != nullptr) {
    releaseSiblingChain(node->nextSibling);
  }
  node->nextSibling = nullptr;
  node->parent = nullptr;
  node->release();
}

void GameNode::releaseChildren(GameNode *node) {
  if (node->parent != nullptr) {
    unlinkFromParent(node);
  }
  // The list is emptied and each child's parent link cleared before its release, so a child's
  // destructor does not search this list.
  GameNode *first = std::exchange(node->firstChild, nullptr);
  if (first == nullptr) {
    return;
  }
  if (first->nextSibling != nullptr) {
    releaseSiblingChain(first->nextSibling);
  }
  first->nextSibling = nullptr;
  first->parent = nullptr;
  first->release();
}

int32_t GameNode::absoluteX(const GameNode *node) {
  int32_t sum = 0;
  for (; node != nullptr; node = node->parent) {
    sum += node->getX();
  }
  return sum;
}

int32_t GameNode::absoluteY(const GameNode *node) {
  int32_t sum = 0;
  for (; node != nullptr; node = node->parent) {
    sum += node->getY();
  }
  return sum;
}

Modifier *GameNode::addModifier(GameNode *node, Modifier *modifier,
                                bool atEnd) {
  auto &list = node->modifiers;
  if (std::find(list.begin(), list.end(), modifier) != list.end()) {
    return modifier;
  }
  list.insert(atEnd ? list.end() : list.begin(), RefPtr<Modifier>(modifier));
  modifier->setTarget(node);
  return modifier;
}

void GameNode::clearModifiers(GameNode *node) {
  // Taken out first: a modifier's destructor may reach back into the list.
  std::vector<RefPtr<Modifier>> released = std::move(node->modifiers);
  node->modifiers.clear();
  for (RefPtr<Modifier> &modifier : released) {
    modifier.reset();
  }
}

void GameNode::runModifiers(GameNode *node, int32_t elapsedMilliseconds) {
  node->update(elapsedMilliseconds);
  auto &list = node->modifiers;
  size_t index = 0;
  while (index < list.size()) {
    // Held while it runs: it may clear or change the list it stands in.
    RefPtr<Modifier> current = list[index];
    current->apply(elapsedMilliseconds);
    auto found = std::find(list.begin(), list.end(), current);
    if (found == list.end()) {
      // Taken out by someone else; whatever took its place runs next.
      continue;
    }
    // The modifier may have moved: if it ran at index 1 and put another in front of itself, it now
    // stands at 2.
    index = static_cast<size_t>(found - list.begin());
    if (current->isFinished()) {
      if (current->hasFlag(Modifier::REMOVE_TARGET_WHEN_FINISHED)) {
        node->setRemoveRequested(true);
      }
      auto end = list.begin() + static_cast<std::ptrdiff_t>(index) + 1;
      auto begin = current->hasFlag(Modifier::DROP_EARLIER_WHEN_FINISHED)
                       ? list.begin()
                       : end - 1;
      // The references are moved out so that they are let go only after the erase, when the list
      // is whole again. With C finishing at index 2 of A, B, C, D and dropping the earlier ones,
      // three leave, the index falls to 0 and D runs next.
      std::vector<RefPtr<Modifier>> dropped(std::make_move_iterator(begin),
                                            std::make_move_iterator(end));
      index -= static_cast<size_t>(dropped.size() - 1);
      list.erase(begin, end);
      continue;
    }
    // A blocking modifier that has not finished holds back those after it until a later call.
    if (current->hasFlag(Modifier::BLOCKING)) {
      return;
    }
    ++index;
  }
}
