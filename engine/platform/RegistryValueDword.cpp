/*
 * Stores the number's four bytes, in memory order, as a REG_DWORD value.
 */
#include "engine/platform/RegistryValueDword.h"

#include <cstring>

void RegistryValueDword::write() {
  std::vector<uint8_t> bytes(sizeof number);
  std::memcpy(bytes.data(), &number, sizeof number);
  writeBytes(REG_DWORD, bytes);
}
