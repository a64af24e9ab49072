#pragma once

#include "engine/core/ClassRegistry.h"

#include <new>

// The usual creator: the class's constructor from its describing item.
template <typename T> RefCounted *createDescribed(Abstract *item) {
  return new (std::nothrow) T(item);
}

// A static object of this type registers a creator before main runs:
//   static const ClassRegistration registration("Sprite", createDescribed<Sprite>);
struct ClassRegistration {
  ClassRegistration(const char *className, ClassRegistry::Creator creator,
                    const TypeRecord *record = nullptr) {
    ClassRegistry::instance().registerClass(className, creator, record);
  }
};
