#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "game/day/DayClock.h"
#include "game/restaurant/ControllerListener.h"

#include <cstdint>
#include <string>

// The working day's clock in its least form until the HUD clock is built:
// it stands until MSG_START_DAY and then counts the shift time the frames
// pass, which is all the spawner reads of it.
class ShiftClockRunner : public GameNode, public ControllerListener {
public:
  explicit ShiftClockRunner(DayClock *clock);

  void update(int32_t elapsedMilliseconds) override;

  RefPtr<DayClock> clock;
  bool running = false;

private:
  static bool onStartDay(ControllerListener *listener,
                         ControllerListener *sender, std::string senderName);
};
