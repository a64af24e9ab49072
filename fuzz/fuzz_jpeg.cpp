// The JPEG decoder over a block in memory.
#include "engine/resources/JpegLoader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  loadJpegImage(data, size);
  return 0;
}
