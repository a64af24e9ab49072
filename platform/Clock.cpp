#include "platform/Clock.h"

#include <chrono>
#include <thread>

uint32_t timeGetTime() {
  // steady_clock is CLOCK_MONOTONIC here: time since boot.
  auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart);
  return static_cast<uint32_t>(milliseconds.count());
}

void Sleep(uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void timeBeginPeriod(uint32_t) {}

void timeEndPeriod(uint32_t) {}
