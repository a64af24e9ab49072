#pragma once

#include "engine/core/Abstract.h"
#include "engine/core/RefPtr.h"

#include <cstdint>
#include <vector>

// One game played, as the usage data records it. Times are seconds since
// 1970-01-01 00:00 UTC; `endTime` stays 0 while the session is open.
struct PlayingSessionRecord {
  int32_t startTime = 0;
  int32_t endTime = 0;
  int32_t gameMode = 0;
  int32_t numOfPlayers = 0;
  bool fullScreen = false;
  int32_t bitDepth = 0;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  // The game's own records of the session; they are not written to gd.xml.
  std::vector<RefPtr<Abstract>> items;
};
