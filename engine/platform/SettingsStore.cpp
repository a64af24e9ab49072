/*
 * Carries the settings between a `Settings` object and the registry by way of a `Node`: `save()`
 * lets the settings fill a node and writes each of its values, while `load()` builds a node from
 * the stored values and hands it to `readFrom()`. The key path must be set before either runs,
 * since both build on it. `load()` also judges the previous run by its stored flag and then marks
 * the present one as unfinished, which `saveAtShutdown()` later undoes. One store, reached through
 * `instance()`, is shared by the program.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/platform/RegistryValueDword.h"
#include "engine/platform/RegistryValueString.h"
#include "platform/Registry.h"

#include <algorithm>
#include <cstring>
#include <utility>

const TypeRecord SettingsStore::typeRecord{&RefCounted::typeRecord};

namespace {

SettingsStore *settingsStore = nullptr;

constexpr DWORD REGISTRY_BUFFER_SIZE = 260;
constexpr const char *STRING_TYPE = "String";
constexpr const char *BOOLEAN_TYPE = "Boolean";
constexpr const char *SHUTDOWN_CORRECT = "shutdowncorrect";
constexpr const char *DONT_USE_REGISTRY = "dontuseregistry";
constexpr const char *FATAL_ERROR = "fatalerror";

// The flags are read by value: a stored 0 is false.
void readFlag(const Node &node, const char *name, bool &flag) {
  // A missing value leaves the flag as it was, so with no stored `shutdowncorrect` the default of
  // true holds and a first run is not forced into a window.
  if (node.contains(name)) {
    flag = node.findValue(name).toInt() != 0;
  }
}

void addUntyped(Node &node, const char *name, const std::string &text) {
  RefPtr<Value> value(Value::makeString(name, text, true));
  node.add(value.get());
}

} // namespace

SettingsStore::SettingsStore(std::unique_ptr<Settings> settings)
    : settings(std::move(settings)) {}

void SettingsStore::create(std::unique_ptr<Settings> settings) {
  settingsStore = new SettingsStore(std::move(settings));
  // This reference belongs to the global pointer; `releaseInstance()` gives it back.
  settingsStore->addRef();
}

SettingsStore *SettingsStore::instance() { return settingsStore; }

void SettingsStore::releaseInstance() {
  if (settingsStore != nullptr) {
    // The pointer is cleared before the release, so `instance()` already returns null while the
    // store is destroyed, and a second call does nothing.
    std::exchange(settingsStore, nullptr)->release();
  }
}

void SettingsStore::setKeyPath(const std::string &path) {
  keyPath = path;
  std::replace(keyPath.begin(), keyPath.end(), '/', '\\');
}

void SettingsStore::writeFlag(const char *name, bool value) const {
  RegistryValueDword(HKEY_CURRENT_USER, keyPath + "\\" + name, value ? 1 : 0)
      .write();
}

void SettingsStore::save() {
  RefPtr<Node> node(new Node(SETTINGS_NODE_NAME, ""));
  settings->writeTo(*node);
  for (const RefPtr<Abstract> &child : node->children) {
    if (child->kind != Abstract::KIND_VALUE) {
      continue;
    }
    const Value &value = asValue(child.get());
    std::string path = keyPath + "\\" + value.name;
    if (value.typeName == STRING_TYPE) {
      RegistryValueString(HKEY_CURRENT_USER, path, value.toString()).write();
    } else if (value.typeName == BOOLEAN_TYPE) {
      RegistryValueDword(HKEY_CURRENT_USER, path, value.toBool() ? 1 : 0)
          .write();
    } else {
      // Negative numbers survive the round trip: -1 is stored as 0xFFFFFFFF, and `load()` copies
      // those bits into a signed integer and gets the text "-1" again.
      RegistryValueDword(HKEY_CURRENT_USER, path,
                         static_cast<uint32_t>(value.toInt()))
          .write();
    }
  }
}

void SettingsStore::load() {
  RefPtr<Node> node(new Node(SETTINGS_NODE_NAME, ""));
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), KEY_QUERY_VALUE,
                    &key) == ERROR_SUCCESS) {
    DWORD count = 0;
    RegQueryInfoKeyA(key, &count);
    for (DWORD index = 0; index < count; ++index) {
      char name[REGISTRY_BUFFER_SIZE];
      uint8_t data[REGISTRY_BUFFER_SIZE];
      DWORD nameLength = REGISTRY_BUFFER_SIZE;
      DWORD dataLength = REGISTRY_BUFFER_SIZE;
      DWORD type = 0;
      // A value whose name or data does not fit the buffers makes the call fail and is skipped;
      // the others are still read.
      if (RegEnumValueA(key, index, name, &nameLength, &type, data,
                        &dataLength) != ERROR_SUCCESS) {
        continue;
      }
      if (type == REG_SZ) {
        // Registry strings need not end in a zero, so the length is bounded by the bytes received.
        addUntyped(*node, name,
                   std::string(reinterpret_cast<const char *>(data),
                               strnlen(reinterpret_cast<const char *>(data),
                                       dataLength)));
      } else if (type == REG_DWORD && dataLength == sizeof(uint32_t)) {
        int32_t number = 0;
        std::memcpy(&number, data, sizeof number);
        addUntyped(*node, name, std::to_string(number));
      }
    }
    RegCloseKey(key);
  }
  readFrom(*node);
  if (!shutdowncorrect) {
    // Comes after the settings were read, so it overrides a stored full-screen choice.
    settings->setFullscreen(false);
  }
  // Cleared only now that the old flag has been used, and stored at once, so a crash at any later
  // point leaves 0 behind.
  shutdowncorrect = false;
  writeFlag(SHUTDOWN_CORRECT, false);
}

void SettingsStore::readFrom(const Node &node) {
  settings->readFrom(node);
  readFlag(node, DONT_USE_REGISTRY, dontuseregistry);
  readFlag(node, SHUTDOWN_CORRECT, shutdowncorrect);
  readFlag(node, FATAL_ERROR, fatalerror);
}

void SettingsStore::saveAtShutdown() {
  shutdowncorrect = true;
  writeFlag(SHUTDOWN_CORRECT, true);
  save();
}
