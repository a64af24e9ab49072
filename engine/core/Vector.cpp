/*
 * Appends counted items to a list and reads them back by index. addBoolean() goes through the
 * virtual add(), so a derived class that overrides add() sees those items too.
 */
#include "engine/core/Vector.h"

#include "engine/core/Value.h"

#include <utility>

const TypeRecord Vector::typeRecord{&Abstract::typeRecord};

namespace {
constexpr const char *VECTOR_TYPE = "Vector";

Vector &dummyVector() {
  static Vector dummy("DUMMY_VECTOR");
  static bool kept = (dummy.keepForever(), true);
  (void)kept;
  return dummy;
}
} // namespace

Vector &DUMMY_VECTOR = dummyVector();

const TypeRecord *Vector::getTypeRecord() const { return &typeRecord; }

Vector::Vector(std::string name)
    : Abstract(std::move(name), VECTOR_TYPE, KIND_VECTOR) {}

Vector::Vector(std::string name, std::string typeName, int32_t kind)
    : Abstract(std::move(name), std::move(typeName), kind) {}

void Vector::add(Abstract *item) {
  // The dummy is shared by all who receive it, so it has to stay empty. Dropping null here means
  // that add() never creates an empty entry.
  if (this == &DUMMY_VECTOR || item == nullptr) {
    return;
  }
  children.emplace_back(item);
}

Value *Vector::addBoolean(bool value) {
  auto *item = new Value("", "Boolean", value ? "true" : "false");
  // Gives the value a holder while add() runs; after the return, the list's own reference keeps it
  // alive.
  RefPtr<Value> held(item);
  add(item);
  return item;
}

Abstract *Vector::at(int32_t index) const {
  if (index < 0 || index >= count()) {
    return nullptr;
  }
  return children[static_cast<size_t>(index)].get();
}
