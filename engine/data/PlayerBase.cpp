/*
 * Supplies the plain behaviour behind a player profile's hooks. Saving and loading progress here
 * only clear the dirty flag and reset() does nothing, so a class that overrides them must see to
 * the flag itself.
 */
#include "engine/data/PlayerBase.h"

#include "engine/core/Node.h"
#include "engine/core/Value.h"

#include <utility>

const TypeRecord PlayerBase::typeRecord{&RefCounted::typeRecord};

namespace {
constexpr const char *NAME_KEY = "name";
}

PlayerBase::PlayerBase(Abstract *item) {
  Node &node = asNode(item);
  name =
      node.contains(NAME_KEY) ? node.findValue(NAME_KEY).toString() : node.name;
}

PlayerBase::PlayerBase(std::string name) : name(std::move(name)), dirty(true) {}

void PlayerBase::writeTo(Node &node) {
  node.add(Value::makeString(NAME_KEY, name, true));
}

void PlayerBase::saveProgress(Node &) { dirty = false; }

void PlayerBase::loadProgress(Node &) { dirty = false; }

void PlayerBase::reset() {}
