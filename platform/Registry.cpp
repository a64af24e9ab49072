/*
 * Maps registry-style calls onto a KeyStore file. No store stays open between calls: opening,
 * creating and writing each load the file anew, and changes are saved before success is reported.
 * A handle is a heap object with the key's path, its access bits and a copy of its values, and
 * counting and enumeration read that copy without touching the file.
 */
#include "platform/Registry.h"

#include "platform/Folders.h"
#include "platform/KeyStore.h"

#include <cstring>
#include <string>

struct RegistryKey {
  std::string path;
  DWORD access = 0;
  KeyStore::Key snapshot;
};

namespace {

constexpr const char *KEY_STORE_FILE_NAME = "registry";
constexpr LONG ERROR_INVALID_PARAMETER = 87;

// The root has an empty path and is a static object, so RegCloseKey refuses it instead of deleting
// it.
RegistryKey currentUserRoot;

KeyStore userStore() {
  KeyStore store(userConfigFolder() + "/" + KEY_STORE_FILE_NAME);
  store.load();
  return store;
}

// The root's path is empty, so "Software\\Game" below it first becomes "\\Software\\Game", and
// normalising drops the leading separator. A null subKey names the root's own key.
std::string subKeyPath(HKEY root, const char *subKey) {
  return KeyStore::normalizePath(root->path + "\\" + (subKey ? subKey : ""));
}

// The key is copied since the store it came from ends with the calling function. The caller owns
// the handle and gives it back through RegCloseKey.
HKEY openHandle(const KeyStore::Key &key, DWORD access) {
  return new RegistryKey{key.path, access, key};
}

} // namespace

const HKEY HKEY_CURRENT_USER = &currentUserRoot;

LONG RegCreateKeyExA(HKEY root, const char *subKey, DWORD access,
                     HKEY *result) {
  if (root == nullptr || result == nullptr) {
    return ERROR_INVALID_HANDLE;
  }
  KeyStore store = userStore();
  std::string path = subKeyPath(root, subKey);
  if (const KeyStore::Key *existing = store.findKey(path)) {
    *result = openHandle(*existing, access);
    return ERROR_SUCCESS;
  }
  KeyStore::Key &created = store.createKey(path);
  // The handle is made only after the save, so a failed write leaves the caller's result
  // untouched.
  if (!store.save()) {
    return ERROR_WRITE_FAULT;
  }
  *result = openHandle(created, access);
  return ERROR_SUCCESS;
}

LONG RegOpenKeyExA(HKEY root, const char *subKey, DWORD access, HKEY *result) {
  if (root == nullptr || result == nullptr) {
    return ERROR_INVALID_HANDLE;
  }
  KeyStore store = userStore();
  const KeyStore::Key *key = store.findKey(subKeyPath(root, subKey));
  if (key == nullptr) {
    return ERROR_FILE_NOT_FOUND;
  }
  *result = openHandle(*key, access);
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char *valueName, DWORD type,
                    const uint8_t *data, DWORD size) {
  if (key == nullptr || key == HKEY_CURRENT_USER) {
    return ERROR_INVALID_HANDLE;
  }
  // KEY_WRITE, 0x20006, contains the 0x0002 bit of KEY_SET_VALUE, so either one permits writing.
  if ((key->access & KEY_SET_VALUE) == 0) {
    return ERROR_ACCESS_DENIED;
  }
  if ((type == REG_DWORD && size != sizeof(DWORD)) ||
      (data == nullptr && size > 0)) {
    return ERROR_INVALID_PARAMETER;
  }
  std::vector<uint8_t> bytes(data, data + size);
  if (type == REG_SZ) {
    // Text is stored without its terminator: "abc" passed with size 4 is kept as 3 bytes. strnlen
    // stops at size when the text has no zero byte.
    bytes.resize(strnlen(reinterpret_cast<const char *>(bytes.data()), size));
  }
  std::string name = valueName ? valueName : "";
  // Loading the file again keeps what other handles have written since this one was opened.
  // createKey also brings the key back if it is no longer in the file.
  KeyStore store = userStore();
  KeyStore::Key &stored = store.createKey(key->path);
  KeyStore::setValue(stored, name, type, bytes);
  if (!store.save()) {
    return ERROR_WRITE_FAULT;
  }
  // The snapshot follows only after a successful save, so this handle sees its own writes; other
  // open handles keep their older copies.
  KeyStore::setValue(key->snapshot, name, type, std::move(bytes));
  return ERROR_SUCCESS;
}

LONG RegQueryInfoKeyA(HKEY key, DWORD *valueCount) {
  if (key == nullptr || valueCount == nullptr) {
    return ERROR_INVALID_HANDLE;
  }
  *valueCount = static_cast<DWORD>(key->snapshot.values.size());
  return ERROR_SUCCESS;
}

LONG RegEnumValueA(HKEY key, DWORD index, char *name, DWORD *nameLength,
                   DWORD *type, uint8_t *data, DWORD *dataLength) {
  if (key == nullptr || name == nullptr || nameLength == nullptr) {
    return ERROR_INVALID_HANDLE;
  }
  if (index >= key->snapshot.values.size()) {
    return ERROR_NO_MORE_ITEMS;
  }
  const KeyStore::Value &value = key->snapshot.values[index];
  std::vector<uint8_t> bytes = value.data;
  // Gives back the terminator that RegSetValueExA cut off, so 3 stored bytes need a 4-byte buffer.
  if (value.type == REG_SZ) {
    bytes.push_back(0);
  }
  // Both sizes are checked before anything is copied. A 6-letter name needs a length of at least 7
  // for its zero, yet 6 is reported back.
  if (value.name.size() + 1 > *nameLength ||
      (data != nullptr && dataLength != nullptr &&
       bytes.size() > *dataLength)) {
    return ERROR_MORE_DATA;
  }
  std::memcpy(name, value.name.c_str(), value.name.size() + 1);
  *nameLength = static_cast<DWORD>(value.name.size());
  if (type != nullptr) {
    *type = value.type;
  }
  if (data != nullptr && !bytes.empty()) {
    std::memcpy(data, bytes.data(), bytes.size());
  }
  if (dataLength != nullptr) {
    *dataLength = static_cast<DWORD>(bytes.size());
  }
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (key == nullptr || key == HKEY_CURRENT_USER) {
    return ERROR_INVALID_HANDLE;
  }
  delete key;
  return ERROR_SUCCESS;
}
