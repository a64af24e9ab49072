#include "game/day/GameFlow.h"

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
