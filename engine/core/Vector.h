#pragma once

#include "engine/core/Abstract.h"
#include "engine/core/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

class Value;

// An ordered list of items; duplicates and empty names are allowed.
class Vector : public Abstract {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  explicit Vector(std::string name);

  virtual void add(Abstract *item);
  // Adds an unnamed "Boolean" value through `add` and returns it.
  virtual Value *addBoolean(bool value);

  // Null when the index is outside the list.
  Abstract *at(int32_t index) const;
  int32_t count() const { return static_cast<int32_t>(children.size()); }

  std::vector<RefPtr<Abstract>> children;

protected:
  Vector(std::string name, std::string typeName, int32_t kind);
};

extern Vector &DUMMY_VECTOR;
