#include "engine/core/Vector.h"

#include "engine/core/Node.h"
#include "engine/core/Value.h"

#include <utility>

const TypeRecord Vector::typeRecord{&Abstract::typeRecord};

namespace {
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
    : Abstract(std::move(name), TYPE_NAME, KIND_VECTOR) {}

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
  // A dummy keeps nothing; its callers get the shared dummy value rather
  // than an item freed on return.
  if (this == &DUMMY_VECTOR || this == &DUMMY_NODE) {
    return &DUMMY_VALUE;
  }
  Value *item = Value::makeBoolean("", value);
  add(item);
  return item;
}

Abstract *Vector::at(int32_t index) const {
  if (index < 0 || index >= count()) {
    return nullptr;
  }
  return children[static_cast<size_t>(index)].get();
}
