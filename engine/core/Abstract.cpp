#include "engine/core/Abstract.h"

#include <utility>

const TypeRecord Abstract::typeRecord{&RefCounted::typeRecord};

const TypeRecord *Abstract::getTypeRecord() const { return &typeRecord; }

Abstract::Abstract(std::string name, std::string typeName, int32_t kind)
    : kind(kind), typeName(std::move(typeName)), name(std::move(name)) {}
