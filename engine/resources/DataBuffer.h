#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>
#include <memory>

// A file's bytes read whole, with one 0 byte beyond `size` so that text can
// be parsed in place.
class DataBuffer : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  // Replaces the content by `count` bytes (a copy).
  void assign(const uint8_t *bytes, int32_t count);
  // Replaces the content by `count` uninitialised bytes and the final 0.
  uint8_t *allocate(int32_t count);

  int32_t size = 0;
  // Null before anything was read.
  std::unique_ptr<uint8_t[]> data;
};
