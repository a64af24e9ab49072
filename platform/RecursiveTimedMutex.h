#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// A mutex that the thread holding it may take again (and must release as
// often), with a bounded wait. Built on a plain mutex and a condition
// variable so that every wait is one the thread sanitizer understands.
class RecursiveTimedMutex {
public:
  bool try_lock_for(std::chrono::milliseconds limit);
  void unlock();

private:
  std::mutex guard;
  std::condition_variable released;
  std::thread::id owner;
  uint32_t depth = 0;
};
