#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"

#include <string>
#include <unordered_map>

class Abstract;

// The table from class name to creator that lets descriptions name the class
// of every object they make, plus the named instances the description files
// create. Static registrations fill it before main runs.
class ClassRegistry : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Makes a new object (count 0) from its describing item, or null.
  using Creator = RefCounted *(*)(Abstract *item);

  // The one registry, created by the first call.
  static ClassRegistry &instance();
  // Drops the one registry at shutdown, releasing its named instances.
  static void shutdown();

  // The first registration of a name wins; later ones change nothing. The
  // type record, when given, lets `createKindFromNode` check the class
  // before anything is constructed.
  void registerClass(const std::string &className, Creator creator,
                     const TypeRecord *record = nullptr);
  bool isRegistered(const std::string &className) const;
  // The creator's result for the class name, or null when it is unknown.
  RefCounted *create(const std::string &className, Abstract *item) const;
  // The creator named by the item's type name (its XML element name).
  RefCounted *createFromNode(Abstract *item) const;
  // The same, but only for a class registered with a record of that kind:
  // files the user can edit must not choose what else gets constructed.
  RefCounted *createKindFromNode(Abstract *item, const TypeRecord *kind) const;

  void setInstance(const std::string &name, RefCounted *object);

private:
  std::unordered_map<std::string, Creator> creators;
  std::unordered_map<std::string, const TypeRecord *> records;
  std::unordered_map<std::string, RefPtr<RefCounted>> instances;
};
