#include "game/day/GameFlow.h"

#include "game/day/LevelDescription.h"

#include <memory>

namespace {
std::unique_ptr<GameFlow> gameFlow;
}

GameFlow::GameFlow() {
  for (RefPtr<GameNode> &layer : layers) {
    layer = new GameNode();
  }
}

void GameFlow::create() { gameFlow = std::make_unique<GameFlow>(); }

GameFlow *GameFlow::instance() { return gameFlow.get(); }

void GameFlow::releaseInstance() { gameFlow.reset(); }

GameMode GameFlow::currentMode() {
  return gameFlow ? gameFlow->mode : GameMode::Career;
}

bool GameFlow::isTutorialFirstDay() {
  const LevelDescription *level = LevelDescription::instance();
  return currentMode() == GameMode::Tutorial && level != nullptr &&
         level->currentDay == 1;
}
