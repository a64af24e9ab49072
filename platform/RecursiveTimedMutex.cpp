/*
 * Counts nested locks by the owning thread, while others wait on a condition variable until the
 * depth is zero; owner and depth change only under the guard.
 */
#include "platform/RecursiveTimedMutex.h"

bool RecursiveTimedMutex::try_lock_for(std::chrono::milliseconds limit) {
  std::unique_lock lock(guard);
  std::thread::id self = std::this_thread::get_id();
  if (depth > 0 && owner == self) {
    ++depth;
    return true;
  }
  if (!released.wait_for(lock, limit, [this] { return depth == 0; })) {
    return false;
  }
  owner = self;
  depth = 1;
  return true;
}

void RecursiveTimedMutex::unlock() {
  {
    std::lock_guard lock(guard);
    if (depth == 0 || owner != std::this_thread::get_id()) {
      return;
    }
    if (--depth > 0) {
      return;
    }
    owner = std::thread::id();
  }
  // Notifying after the guard is released lets the woken thread take it straight away.
  released.notify_one();
}
