#pragma once

#include "platform/Clock.h"
#include "platform/ClockSource.h"

#include <atomic>
#include <cstdint>

// A clock the test moves by hand, in place of the system's for its life: a
// Sleep advances it at once, so bounded waits end without real time passing.
class ManualClock : public ClockSource {
public:
  explicit ManualClock(uint32_t start = 1000) : time(start) {
    setClockSource(this);
  }
  ~ManualClock() override { setClockSource(nullptr); }
  ManualClock(const ManualClock &) = delete;
  ManualClock &operator=(const ManualClock &) = delete;

  uint32_t now() override { return time.load(); }
  void sleep(uint32_t milliseconds) override { advance(milliseconds); }
  void advance(uint32_t milliseconds) { time += milliseconds; }

private:
  std::atomic<uint32_t> time;
};
