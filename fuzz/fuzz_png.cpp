// The PNG decoder over a block in memory.
#include "engine/resources/PngLoader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  loadPngFromMemory(data, size);
  return 0;
}
