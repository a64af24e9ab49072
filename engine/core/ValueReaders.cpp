// The value-type readers: registered creators that make nothing but store
// the item's value in the properties table of its kind.
#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"

namespace {

// Adapts a store function to the creator signature; as a template argument it yields a plain
// function for each value type. The instance and the item are checked here, so the store functions
// can rely on both. The result is null even on success, because the value goes into a table.
template <void (*Store)(Properties &, Abstract *)>
RefCounted *readInto(Abstract *item) {
  if (Properties *properties = Properties::instance();
      properties != nullptr && item != nullptr) {
    Store(*properties, item);
  }
  return nullptr;
}

// The item's name becomes the property name, and a later item of the same name replaces the
// earlier value. Unreadable number text is stored as 0.
void storeInteger(Properties &p, Abstract *item) {
  p.setInteger(item->name, asValue(item).toInt());
}
void storeDouble(Properties &p, Abstract *item) {
  p.setDouble(item->name, asValue(item).toDouble());
}
void storeFloat(Properties &p, Abstract *item) {
  p.setFloat(item->name, asValue(item).toFloat());
}
void storeBoolean(Properties &p, Abstract *item) {
  p.setBoolean(item->name, asValue(item).toBool());
}
void storeString(Properties &p, Abstract *item) {
  p.setString(item->name, asValue(item).toString());
}
void storeText(Properties &p, Abstract *item) {
  p.setText(item->name, asValue(item).text);
}
// The table takes a reference to the node itself instead of a copy, so later changes to that node
// show through the property.
void storeNode(Properties &p, Abstract *item) {
  p.setNode(item->name, &asNode(item));
}
void storeVector(Properties &p, Abstract *item) {
  p.setVector(item->name, &asVector(item));
}

// These objects are built during static initialisation, when no Properties instance need exist
// yet; readInto() therefore looks the instance up on each call. "Integer", "String" and "Text"
// must match the type names that the factories of Value assign.
const ClassRegistration integerReader("Integer", readInto<storeInteger>);
const ClassRegistration doubleReader("Double", readInto<storeDouble>);
const ClassRegistration floatReader("Float", readInto<storeFloat>);
const ClassRegistration booleanReader("Boolean", readInto<storeBoolean>);
const ClassRegistration stringReader("String", readInto<storeString>);
const ClassRegistration textReader("Text", readInto<storeText>);
const ClassRegistration nodeReader("Node", readInto<storeNode>);
const ClassRegistration vectorReader("Vector", readInto<storeVector>);

} // namespace
