#include "game/day/DayGoals.h"

#include "game/day/LevelDescription.h"

const TypeRecord DayGoals::typeRecord{&ControllerListener::typeRecord};

DayGoals *DayGoals::instance() {
  LevelDescription *level = LevelDescription::instance();
  return level != nullptr ? level->dayGoals.get() : nullptr;
}
