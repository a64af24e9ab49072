#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>

// Something run once per frame with the elapsed milliseconds.
class Task : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  virtual void start() {}
  virtual void update(uint32_t elapsedMilliseconds) { (void)elapsedMilliseconds; }
  virtual void stop() {}

  // Set by the scheduler that first runs the task; never cleared.
  bool started = false;
};
