/*
 * Reads an XML file into a fresh document that takes the place of the previous one only after
 * reading, then marks the resource as loaded whatever came of it.
 */
#include "engine/resources/Xmlfile.h"

#include "engine/core/ClassRegistration.h"

#include <cstdio>

const TypeRecord Xmlfile::typeRecord{&Resource::typeRecord};

namespace {
const ClassRegistration registration("Xmlfile", createDescribed<Xmlfile>);
}

const TypeRecord *Xmlfile::getTypeRecord() const { return &typeRecord; }

void Xmlfile::load() {
  RefPtr<Document> loaded(new Document(file));
  loaded->load();
  document = loaded;
  markLoaded();
}

RefCounted *Xmlfile::getPayload() { return document.get(); }

void Xmlfile::unload() {
  document.reset();
  Resource::unload();
}

bool Xmlfile::matches(const Resource &other) const {
  return sameKind(other) && Resource::matches(other);
}

std::string Xmlfile::toString() const {
  char text[64];
  std::snprintf(text, sizeof text, "Object: %s; ", document ? "not 0" : "NULL");
  return Resource::toString() + text;
}
