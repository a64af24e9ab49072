/*
 * Checks that one thread can take the mutex repeatedly while other threads give up after their
 * time limit, until the owner has unlocked it as often as it locked it.
 */
#include "platform/RecursiveTimedMutex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using std::chrono::milliseconds;

TEST(RecursiveTimedMutex, ReentersAndBoundsOtherThreadsWaits) {
  RecursiveTimedMutex mutex;
  ASSERT_TRUE(mutex.try_lock_for(milliseconds(10)));
  ASSERT_TRUE(mutex.try_lock_for(milliseconds(10)));
  bool taken = true;
  std::thread other([&] { taken = mutex.try_lock_for(milliseconds(20)); });
  other.join();
  EXPECT_FALSE(taken);

  mutex.unlock();
  // Two locks and one unlock leave the first thread as owner, so this attempt must time out too.
  std::thread stillHeld([&] { taken = mutex.try_lock_for(milliseconds(20)); });
  stillHeld.join();
  EXPECT_FALSE(taken);

  mutex.unlock();
  std::thread released([&] {
    taken = mutex.try_lock_for(milliseconds(1000));
    mutex.unlock();
  });
  released.join();
  EXPECT_TRUE(taken);
  // Releasing what the thread does not hold changes nothing.
  mutex.unlock();
  EXPECT_TRUE(mutex.try_lock_for(milliseconds(10)));
  mutex.unlock();
}

} // namespace
