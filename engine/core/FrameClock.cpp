/*
 * Forwards the frame clock to the system timer calls; beginFrame and endFrame must be paired, as
 * each timeBeginPeriod needs its matching timeEndPeriod.
 */
#include "engine/core/FrameClock.h"

#include "platform/Clock.h"

namespace {

class SystemFrameClock : public FrameClock {
public:
  uint32_t now() override { return timeGetTime(); }
  void sleep(uint32_t milliseconds) override { Sleep(milliseconds); }
  void beginFrame() override { timeBeginPeriod(1); }
  void endFrame() override { timeEndPeriod(1); }
};

} // namespace

FrameClock &FrameClock::system() {
  static SystemFrameClock clock;
  return clock;
}
