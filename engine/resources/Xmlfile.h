#pragma once

#include "engine/core/Document.h"
#include "engine/core/RefPtr.h"
#include "engine/resources/Resource.h"

#include <string>

// An XML file read into a value-tree document. The document reads its file
// in the default read mode, whatever the description says; an unreadable
// or malformed file gives an empty document and no error.
class Xmlfile : public Resource {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  explicit Xmlfile(Abstract *description) : Resource(description) {}

  void load() override;
  // The document.
  RefCounted *getPayload() override;
  void unload() override;
  bool matches(const Resource &other) const override;
  std::string toString() const override;

  RefPtr<Document> document;
};
