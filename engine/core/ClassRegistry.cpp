/*
 * Maps class names to creator functions and makes objects from describing items through them.
 * Registration fills the creator table and, where a type record is given, the record table; the
 * create calls then look up the item's type name. The registry comes into being on first use and
 * holds a reference to itself until shutdown.
 */
#include "engine/core/ClassRegistry.h"

#include "engine/core/Abstract.h"

#include <utility>

const TypeRecord ClassRegistry::typeRecord{&RefCounted::typeRecord};

namespace {
// Constant-initialised, so static registrations of any translation unit may
// run before this file's own initialisers.
ClassRegistry *registry = nullptr;
} // namespace

ClassRegistry &ClassRegistry::instance() {
  if (registry == nullptr) {
    registry = new ClassRegistry;
    registry->addRef();
  }
  return *registry;
}

void ClassRegistry::shutdown() {
  if (registry != nullptr) {
    // The pointer is cleared before the release, so code run by that release no longer finds the
    // old registry.
    std::exchange(registry, nullptr)->release();
  }
}

void ClassRegistry::registerClass(const std::string &className,
                                  Creator creator, const TypeRecord *record) {
  // try_emplace reports false for a known name, so a repeated registration cannot attach its
  // record to the first creator.
  if (creators.try_emplace(className, creator).second && record != nullptr) {
    records.emplace(className, record);
  }
}

bool ClassRegistry::isRegistered(const std::string &className) const {
  return creators.contains(className);
}

RefCounted *ClassRegistry::create(const std::string &className,
                                  Abstract *item) const {
  auto found = creators.find(className);
  return found == creators.end() ? nullptr : found->second(item);
}

RefCounted *ClassRegistry::createFromNode(Abstract *item) const {
  return item == nullptr ? nullptr : create(item->typeName, item);
}

RefCounted *ClassRegistry::createKindFromNode(Abstract *item,
                                              const TypeRecord *kind) const {
  if (item == nullptr) {
    return nullptr;
  }
  auto found = records.find(item->typeName);
  // A class registered without a record is refused here even though its creator exists.
  if (found == records.end() || !isKindOf(found->second, kind)) {
    return nullptr;
  }
  return create(item->typeName, item);
}

void ClassRegistry::setInstance(const std::string &name, RefCounted *object) {
  instances[name] = object;
}
