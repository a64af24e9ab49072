/*
 * A registry value holding a 32-bit number, fixed at construction and stored when write is called.
 */
#pragma once

#include "engine/platform/RegistryValue.h"

class RegistryValueDword : public RegistryValue {
public:
  RegistryValueDword(HKEY rootKey, const std::string &fullPath, uint32_t number)
      : RegistryValue(rootKey, fullPath), number(number) {}

  void write() override;

private:
  uint32_t number;
};
