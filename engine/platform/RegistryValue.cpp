/*
 * Splits a full path into key and value name once, at construction; subclasses then hand their
 * bytes to writeBytes.
 */
#include "engine/platform/RegistryValue.h"

#include <algorithm>

RegistryValue::RegistryValue(HKEY rootKey, const std::string &fullPath)
    : rootKey(rootKey) {
  std::string path = fullPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  if (!path.empty() && path.back() == '\\') {
    path.pop_back();
  }
  // "Software/Games/sound/" gives key "Software\Games" and name "sound"; without a separator the
  // key path stays empty.
  size_t last = path.rfind('\\');
  if (last == std::string::npos) {
    valueName = path;
  } else {
    keyPath = path.substr(0, last);
    valueName = path.substr(last + 1);
  }
}

void RegistryValue::writeBytes(DWORD type, const std::vector<uint8_t> &bytes) {
  // Cleared first, so that an early return does not leave an earlier success standing.
  lastWriteSucceeded = false;
  if (RegCreateKeyExA(rootKey, keyPath.c_str(), KEY_WRITE, &openKey) !=
      ERROR_SUCCESS) {
    return;
  }
  lastWriteSucceeded =
      RegSetValueExA(openKey, valueName.c_str(), type, bytes.data(),
                     static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
  RegCloseKey(openKey);
  openKey = nullptr;
}
