#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

// The sub-object that a description names by a child node whose element
// name is its class; null when the child is missing, is not a node, or
// names no class of the expected kind.
template <typename T>
RefPtr<T> createDescribedPart(Node &node, const char *key) {
  Abstract *item = node.find(key);
  if (item == nullptr || item->kind != Abstract::KIND_NODE) {
    return nullptr;
  }
  RefPtr<RefCounted> made(
      ClassRegistry::instance().createKindFromNode(item, &T::typeRecord));
  if (!made || !isKindOf(made.get(), &T::typeRecord)) {
    return nullptr;
  }
  return RefPtr<T>(static_cast<T *>(made.get()));
}
