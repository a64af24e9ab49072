#pragma once

#include <cstdint>

// The clock a frame timer paces itself by; tests put a clock of their own in
// place of the system's.
class FrameClock {
public:
  virtual ~FrameClock() = default;
  virtual uint32_t now() = 0;
  virtual void sleep(uint32_t milliseconds) = 0;
  // Brackets each frame: the span in which a fine timer resolution is wanted.
  virtual void beginFrame() {}
  virtual void endFrame() {}

  // timeGetTime and Sleep, with the 1 ms timer resolution around each frame.
  static FrameClock &system();
};
