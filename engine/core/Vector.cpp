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
  // Held first, so that an item given to the dummy is freed, not leaked.
  RefPtr<Abstract> held(item);
  if (this == &DUMMY_VECTOR || item == nullptr) {
    return;
  }
  children.push_back(std::move(held));
}

Value *Vector::addBoolean(bool value) {
  RefPtr<Value> item(new Value("", "Boolean", value ? "true" : "false"));
  add(item.get());
  // A dummy keeps nothing; its callers get the shared dummy value rather
  // than an item freed on return.
  return item->referenceCount() > 1 ? item.get() : &DUMMY_VALUE;
}

Abstract *Vector::at(int32_t index) const {
  if (index < 0 || index >= count()) {
    return nullptr;
  }
  return children[static_cast<size_t>(index)].get();
}
