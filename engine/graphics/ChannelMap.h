#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>
#include <memory>

// One channel of a picture as width x height bytes, rows packed.
class ChannelMap : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Cleared bytes; a map whose allocation fails has no data and a size of 0.
  ChannelMap(int32_t width, int32_t height);

  virtual bool lock() { return true; }
  virtual bool unlock() { return true; }

  uint8_t *data() const { return bytes.get(); }

  int32_t width = 0;
  int32_t height = 0;

private:
  std::unique_ptr<uint8_t[]> bytes;
};
