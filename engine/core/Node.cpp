/*
 * Keeps a node's children in two containers that must agree: a map for lookup by name and an
 * ordered list of the typed ones. Changes go through add, remove and clearChildren, which update
 * both. Typed lookups fall back to shared dummies, so a chain of them needs no null test.
 */
#include "engine/core/Node.h"

#include "engine/core/Value.h"

#include <algorithm>
#include <utility>

const TypeRecord Node::typeRecord{&Vector::typeRecord};

namespace {
constexpr const char *BOOLEAN_TYPE = "Boolean";

Node &dummyNode() {
  static Node dummy("DUMMY_NODE", "");
  static bool kept = (dummy.keepForever(), true);
  (void)kept;
  return dummy;
}
} // namespace

Node &DUMMY_NODE = dummyNode();

const TypeRecord *Node::getTypeRecord() const { return &typeRecord; }

Node::Node(std::string name, std::string typeName)
    : Vector(std::move(name), std::move(typeName), KIND_NODE) {}

void Node::add(Abstract *item) {
  // The shared dummy must stay empty, or one caller's item would turn up in every failed lookup.
  if (this == &DUMMY_NODE || item == nullptr) {
    return;
  }
  // Held before the removal: if the item is already the child of that name, removing it could drop
  // its last reference.
  RefPtr<Abstract> held(item);
  remove(item->name);
  byName[item->name] = held;
  bool untypedValue = item->kind == KIND_VALUE && item->typeName.empty();
  if (!untypedValue) {
    children.push_back(held);
  }
}

Value *Node::setBoolean(const std::string &name, bool value, bool) {
  auto *item = new Value(name, BOOLEAN_TYPE, value ? "true" : "false");
  RefPtr<Value> held(item);
  add(item);
  return item;
}

void Node::remove(const std::string &name) {
  auto found = byName.find(name);
  if (found == byName.end()) {
    return;
  }
  // This copy keeps the child alive and comparable for the list search after its map entry is
  // gone.
  RefPtr<Abstract> removed = found->second;
  byName.erase(found);
  auto inList = std::find(children.begin(), children.end(), removed);
  // Untyped values are not in the list, so finding nothing is normal.
  if (inList != children.end()) {
    children.erase(inList);
  }
}

Abstract *Node::find(const std::string &name) const {
  auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second.get();
}

bool Node::contains(const std::string &name) const {
  return byName.contains(name);
}

Value &Node::findValue(const std::string &name) const {
  return asValue(find(name));
}

Node &Node::findNode(const std::string &name) const {
  return asNode(find(name));
}

Vector &Node::findVector(const std::string &name) const {
  return asVector(find(name));
}

void Node::clearChildren() {
  children.clear();
  byName = {};
}

Value &asValue(Abstract *item) {
  return item != nullptr && item->kind == Abstract::KIND_VALUE
             ? static_cast<Value &>(*item)
             : DUMMY_VALUE;
}

Node &asNode(Abstract *item) {
  // The kind must match before the cast. If "a" is missing, findNode("a").findValue("b") searches
  // the empty DUMMY_NODE and ends at DUMMY_VALUE.
  return item != nullptr && item->kind == Abstract::KIND_NODE
             ? static_cast<Node &>(*item)
             : DUMMY_NODE;
}

Vector &asVector(Abstract *item) {
  return item != nullptr && item->kind == Abstract::KIND_VECTOR
             ? static_cast<Vector &>(*item)
             : DUMMY_VECTOR;
}
