#pragma once

#include "platform/Registry.h"

#include <cstdint>
#include <string>
#include <vector>

// One value of the registry, named by a full path whose last part is the
// value's name ("Software\Halvo\Games\culinaro\fullscreen"). Writing creates
// missing keys; failures are only remembered, never reported.
class RegistryValue {
public:
  RegistryValue(HKEY rootKey, const std::string &fullPath);
  virtual ~RegistryValue() = default;

  virtual void write() = 0;

  const std::string &getKeyPath() const { return keyPath; }
  const std::string &getValueName() const { return valueName; }
  bool written() const { return lastWriteSucceeded; }

protected:
  void writeBytes(DWORD type, const std::vector<uint8_t> &bytes);

private:
  HKEY rootKey;
  HKEY openKey = nullptr;
  std::string valueName;
  std::string keyPath;
  bool lastWriteSucceeded = false;
};
