#include "game/day/LevelDescription.h"

#include <new>
#include <utility>

namespace {
LevelDescription *levelDescription = nullptr;
}

LevelDescription *LevelDescription::instance() { return levelDescription; }

void LevelDescription::releaseInstance() {
  delete std::exchange(levelDescription, nullptr);
}

void createLevelDescription() {
  levelDescription = new (std::nothrow) LevelDescription;
}
