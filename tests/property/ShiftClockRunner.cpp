/*
 * Adds frame time to the shared day clock once the start message arrives; with NO_SHIFT_TIME as
 * duration the clock stands still, and nothing here stops it again.
 */
#include "tests/property/ShiftClockRunner.h"

#include "game/restaurant/MessageId.h"

ShiftClockRunner::ShiftClockRunner(DayClock *clock) : clock(clock) {
  subscribe(MSG_START_DAY, onStartDay);
}

void ShiftClockRunner::update(int32_t elapsedMilliseconds) {
  if (running && clock->shiftDuration != DayClock::NO_SHIFT_TIME) {
    clock->elapsed += elapsedMilliseconds;
  }
}

bool ShiftClockRunner::onStartDay(ControllerListener *listener,
                                  ControllerListener *, std::string) {
  static_cast<ShiftClockRunner *>(listener)->running = true;
  return false;
}
