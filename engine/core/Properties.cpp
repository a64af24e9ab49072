/*
 * Keeps one global instance, whose raw pointer owns one reference, and a hash table for each kind
 * of value. Getters and setters pass their table to two templates that lock the instance's single
 * mutex, so a call on one table waits for a call on another. The mutex covers the tables, not the
 * global pointer, and create() has to run before instance() gives an object.
 */
#include "engine/core/Properties.h"

#include <utility>

const TypeRecord Properties::typeRecord{&RefCounted::typeRecord};

namespace {
Properties *globalProperties = nullptr;

// The value is copied out while the lock is held, so no caller keeps a reference into a table that
// another thread may change. Indexing enters a missing name with a zero or empty value, which is
// why the getters are not const.
template <typename Table>
typename Table::mapped_type getOrEnter(std::mutex &mutex, Table &table,
                                       const std::string &name) {
  std::lock_guard lock(mutex);
  return table[name];
}

template <typename Table, typename Stored>
void store(std::mutex &mutex, Table &table, const std::string &name,
           Stored value) {
  std::lock_guard lock(mutex);
  // Replacing a RefPtr entry can destroy the old object while the mutex is held. A destructor
  // reached from here must not call back into the same store, as the mutex is not recursive.
  table[name] = std::move(value);
}
} // namespace

const TypeRecord *Properties::getTypeRecord() const { return &typeRecord; }

void Properties::create() {
  releaseInstance();
  globalProperties = new Properties;
  // A new object counts 0 references; this one belongs to the global pointer and is given back in
  // releaseInstance().
  globalProperties->addRef();
}

Properties *Properties::instance() { return globalProperties; }

void Properties::releaseInstance() {
  if (globalProperties != nullptr) {
    // The pointer is cleared before the release, so code run by the destructor already finds
    // instance() null. Other holders keep the object alive.
    std::exchange(globalProperties, nullptr)->release();
  }
}

int32_t Properties::getInteger(const std::string &name) {
  return getOrEnter(mutex, integers, name);
}
double Properties::getDouble(const std::string &name) {
  return getOrEnter(mutex, doubles, name);
}
float Properties::getFloat(const std::string &name) {
  return getOrEnter(mutex, floats, name);
}
bool Properties::getBoolean(const std::string &name) {
  return getOrEnter(mutex, booleans, name);
}
std::string Properties::getString(const std::string &name) {
  return getOrEnter(mutex, strings, name);
}
std::u16string Properties::textOf(const std::string &name) {
  return globalProperties != nullptr ? globalProperties->getText(name)
                                     : std::u16string();
}

std::u16string Properties::getText(const std::string &name) {
  return getOrEnter(mutex, texts, name);
}
RefPtr<Node> Properties::getNode(const std::string &name) {
  return getOrEnter(mutex, nodes, name);
}
RefPtr<Vector> Properties::getVector(const std::string &name) {
  return getOrEnter(mutex, vectors, name);
}

RefPtr<Node> Properties::findNode(const std::string &name) const {
  std::lock_guard lock(mutex);
  auto found = nodes.find(name);
  // The returned RefPtr is made under the lock, so the node outlives a later replacement of its
  // entry.
  return found == nodes.end() ? RefPtr<Node>() : found->second;
}

void Properties::setInteger(const std::string &name, int32_t value) {
  store(mutex, integers, name, value);
}
void Properties::setDouble(const std::string &name, double value) {
  store(mutex, doubles, name, value);
}
void Properties::setFloat(const std::string &name, float value) {
  store(mutex, floats, name, value);
}
void Properties::setBoolean(const std::string &name, bool value) {
  store(mutex, booleans, name, value);
}
void Properties::setString(const std::string &name, std::string value) {
  store(mutex, strings, name, std::move(value));
}
void Properties::setText(const std::string &name, std::u16string value) {
  store(mutex, texts, name, std::move(value));
}
void Properties::setNode(const std::string &name, Node *value) {
  store(mutex, nodes, name, RefPtr<Node>(value));
}
void Properties::setVector(const std::string &name, Vector *value) {
  store(mutex, vectors, name, RefPtr<Vector>(value));
}
