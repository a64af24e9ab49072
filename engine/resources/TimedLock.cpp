/*
 * Takes the mutex with a time limit and records in one flag whether it is held, so a second unlock
 * does nothing and a relock while held adds no further level to the recursive mutex.
 */
#include "engine/resources/TimedLock.h"

#include <cstdio>

TimedLock::TimedLock(std::recursive_timed_mutex &mutex) : mutex(mutex) {
  relock();
}

TimedLock::~TimedLock() { unlock(); }

void TimedLock::unlock() {
  if (held) {
    held = false;
    mutex.unlock();
  }
}

bool TimedLock::relock() {
  if (!held) {
    held = mutex.try_lock_for(WAIT_LIMIT);
    if (!held) {
      std::fprintf(stderr, "resource manager: a lock wait ran out after %lld ms\n",
                   static_cast<long long>(WAIT_LIMIT.count()));
    }
  }
  return held;
}
