#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>
#include <string>

// An item of the value tree: a name (the XML "id") and a type name (the XML
// element name). Callers test `kind`, never the type records.
class Abstract : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  static constexpr int32_t KIND_ABSTRACT = 0;
  static constexpr int32_t KIND_VALUE = 1;
  static constexpr int32_t KIND_NODE = 2;
  static constexpr int32_t KIND_VECTOR = 3;

  Abstract(std::string name, std::string typeName, int32_t kind = KIND_ABSTRACT);

  // Shared dummies are born with a reference of their own, so holders that
  // come and go never bring their count to 0.
  void keepForever() { addRef(); }

  int32_t kind;
  std::string typeName;
  std::string name;
};

// What a lookup that misses returns, so that chains of lookups need no null
// tests.
extern Abstract &DUMMY_ABSTRACT;
