#include "game/day/LevelDescription.h"

#include <new>
#include <utility>

const TypeRecord LevelDescription::typeRecord{nullptr};

namespace {
LevelDescription *levelDescription = nullptr;
}

LevelDescription *LevelDescription::instance() { return levelDescription; }

void LevelDescription::releaseInstance() {
  delete std::exchange(levelDescription, nullptr);
}

LevelDescription::LevelDescription() : dayGoals(new DayGoals) {}

LevelDescription::~LevelDescription() { dayGoals.reset(); }

void createLevelDescription() {
  levelDescription = new (std::nothrow) LevelDescription;
}
