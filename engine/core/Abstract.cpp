/*
 * Builds the items of the value tree and the one shared dummy, a function-local static whose extra
 * reference keeps its count above 0 whatever its holders do.
 */
#include "engine/core/Abstract.h"

#include <utility>

const TypeRecord Abstract::typeRecord{&RefCounted::typeRecord};

namespace {
Abstract &dummyAbstract() {
  static Abstract dummy("DUMMY_ABSTRACT", "");
  static bool kept = (dummy.keepForever(), true);
  (void)kept;
  return dummy;
}
} // namespace

Abstract &DUMMY_ABSTRACT = dummyAbstract();

const TypeRecord *Abstract::getTypeRecord() const { return &typeRecord; }

Abstract::Abstract(std::string name, std::string typeName, int32_t kind)
    : kind(kind), typeName(std::move(typeName)), name(std::move(name)) {}
