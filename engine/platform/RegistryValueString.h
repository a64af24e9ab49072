/*
 * A registry value holding text: the object keeps its own string, and nothing reaches the registry
 * until write is called.
 */
#pragma once

#include "engine/platform/RegistryValue.h"

class RegistryValueString : public RegistryValue {
public:
  RegistryValueString(HKEY rootKey, const std::string &fullPath,
                      std::string text)
      : RegistryValue(rootKey, fullPath), text(std::move(text)) {}

  // The text with its terminating zero.
  void write() override;

private:
  std::string text;
};
