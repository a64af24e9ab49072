#include "engine/core/RefCounted.h"

#include <cstdio>

const TypeRecord RefCounted::typeRecord{nullptr};

void RefCounted::addRef() { count.fetch_add(1, std::memory_order_relaxed); }

void RefCounted::release() {
  // Only the release that reaches exactly 0 destroys; releasing an object
  // that nobody referenced takes the count below 0 and destroys nothing.
  if (count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    destroy();
  }
}

void RefCounted::destroy() { delete self(); }

std::string RefCounted::toString() const {
  char text[1024];
  std::snprintf(text, sizeof text, "Address: %lli; ",
                static_cast<long long>(reinterpret_cast<intptr_t>(this)));
  return text;
}

bool isKindOf(const RefCounted *object, const TypeRecord *record) {
  return object != nullptr && isKindOf(object->getTypeRecord(), record);
}

bool isKindOf(const TypeRecord *start, const TypeRecord *record) {
  for (const TypeRecord *step = start; step != nullptr; step = step->parent) {
    if (step == record) {
      return true;
    }
  }
  return false;
}
