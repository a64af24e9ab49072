/*
 * Stores the text as REG_SZ, whose size counts the terminating zero.
 */
#include "engine/platform/RegistryValueString.h"

void RegistryValueString::write() {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  writeBytes(REG_SZ, bytes);
}
