#pragma once

#include <chrono>
#include <mutex>

// Holds a recursive mutex of the resource manager, waiting at most
// WAIT_LIMIT for it. A wait that runs out is logged and leaves the lock not
// held: callers then skip their work instead of going on unlocked.
class TimedLock {
public:
  static constexpr std::chrono::milliseconds WAIT_LIMIT{10000};

  explicit TimedLock(std::recursive_timed_mutex &mutex);
  ~TimedLock();
  TimedLock(const TimedLock &) = delete;
  TimedLock &operator=(const TimedLock &) = delete;

  bool owns() const { return held; }
  void unlock();
  bool relock();

private:
  std::recursive_timed_mutex &mutex;
  bool held = false;
};
