/*
 * Keeps a file's bytes in one owned block that is replaced whole; `assign` gets its block from
 * `allocate` and then copies.
 */
#include "engine/resources/DataBuffer.h"

#include <cstring>

const TypeRecord DataBuffer::typeRecord{&RefCounted::typeRecord};

const TypeRecord *DataBuffer::getTypeRecord() const { return &typeRecord; }

uint8_t *DataBuffer::allocate(int32_t count) {
  data.reset();
  data = std::make_unique<uint8_t[]>(static_cast<size_t>(count) + 1);
  data[count] = 0;
  size = count;
  return data.get();
}

void DataBuffer::assign(const uint8_t *bytes, int32_t count) {
  // `bytes` must not point into this buffer's own data: `allocate` frees the old block before the
  // copy.
  uint8_t *target = allocate(count);
  if (count > 0) {
    std::memcpy(target, bytes, static_cast<size_t>(count));
  }
}
