#pragma once

#include <cstdint>

// Where timeGetTime and Sleep take their time from. The system clock serves
// unless a test or a player bot puts in a clock of its own, so that waits
// timed by the millisecond clock end without real time passing.
class ClockSource {
public:
  virtual ~ClockSource() = default;
  virtual uint32_t now() = 0;
  virtual void sleep(uint32_t milliseconds) = 0;
};
