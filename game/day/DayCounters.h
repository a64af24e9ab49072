#pragma once

#include <cstdint>

// What the restaurant did today. The simulation's objects change these
// directly; the lifetime statistics add them up once the day is over.
struct DayCounters {
  int32_t moneyEarned = 0;
  int32_t customersServed = 0;
  int32_t customersLeft = 0;
  int32_t coffeeServed = 0;
  // Frames in which a staff member was walking.
  int32_t distanceWalked = 0;
  int32_t trashCleaned = 0;
  int32_t ovensBurned = 0;
  int32_t soupSpilled = 0;
  int32_t tipsEarned = 0;
  int32_t cookiesServed = 0;
};
