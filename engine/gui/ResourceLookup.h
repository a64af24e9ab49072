#pragma once

#include "engine/core/RefCounted.h"
#include "engine/resources/ResourceManager.h"

#include <string>

// The loaded payload of a named resource when it is of the kind the caller
// expects; null when there is no manager, no such resource, it is not
// loaded yet, or it is of another kind.
template <typename T>
T *findLoaded(const std::string &name, const std::string &section) {
  ResourceManager *manager = ResourceManager::instance();
  if (manager == nullptr || name.empty()) {
    return nullptr;
  }
  RefCounted *payload = manager->getResource(name, section);
  if (payload == nullptr || !isKindOf(payload, &T::typeRecord)) {
    return nullptr;
  }
  return static_cast<T *>(payload);
}
