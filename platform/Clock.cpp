#include "platform/Clock.h"

#include "platform/ClockSource.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class SystemClock : public ClockSource {
public:
  uint32_t now() override {
    // steady_clock is CLOCK_MONOTONIC here: time since boot.
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart);
    return static_cast<uint32_t>(milliseconds.count());
  }

  void sleep(uint32_t milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};

SystemClock systemClock;
// Read by the loader thread's waits as well as the main thread's.
std::atomic<ClockSource *> currentSource{&systemClock};

} // namespace

uint32_t timeGetTime() { return currentSource.load()->now(); }

void Sleep(uint32_t milliseconds) { currentSource.load()->sleep(milliseconds); }

void setClockSource(ClockSource *source) {
  currentSource.store(source != nullptr ? source : &systemClock);
}

void timeBeginPeriod(uint32_t) {}

void timeEndPeriod(uint32_t) {}
