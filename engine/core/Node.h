#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Vector.h"

#include <string>
#include <unordered_map>

class Value;

// Items kept in order and by name. `children` holds every typed child in
// order of addition; `byName` holds every child, untyped values (the XML
// attributes) included. At most one child per name: adding replaces.
class Node : public Vector {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  Node(std::string name, std::string typeName);

  // Replaces the child of the same name, so the new one moves to the end of
  // `children`.
  void add(Abstract *item) override;
  Value *setBoolean(const std::string &name, bool value, bool untyped);
  void remove(const std::string &name);

  Abstract *find(const std::string &name) const;
  bool contains(const std::string &name) const;
  // The child when it is a value, else DUMMY_VALUE.
  Value &findValue(const std::string &name) const;
  // The child when it has that kind, else the matching dummy.
  Node &findNode(const std::string &name) const;
  Vector &findVector(const std::string &name) const;

  void clearChildren();

  std::unordered_map<std::string, RefPtr<Abstract>> byName;
};

extern Node &DUMMY_NODE;

// The typed views of an item taken from a list or a table.
Value &asValue(Abstract *item);
Node &asNode(Abstract *item);
Vector &asVector(Abstract *item);
