#include "game/day/GameFlow.h"

#include "engine/graphics/SceneManager.h"
#include "engine/gui/Scene.h"
#include "game/day/LevelDescription.h"
#include "game/restaurant/CustomerManager.h"

#include <memory>

namespace {
std::unique_ptr<GameFlow> gameFlow;

constexpr const char *GAME_SCENE = "SCENE_GAME";
constexpr const char *BLOCKING_HINT_DIALOG = "DIALOG_BLOCKING_HINT";
} // namespace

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

void GameFlow::showBlockingHint(int32_t id) {
  SceneManager *scenes = SceneManager::instance();
  Scene *scene = scenes != nullptr ? scenes->getScene(GAME_SCENE) : nullptr;
  if (scene == nullptr || !scene->getOpenDialogs().empty()) {
    return;
  }
  // The dialog opens as described; filling it from the hint's description
  // by its id is the hint dialog's own part.
  (void)id;
  if (Dialog *dialog = scene->getDialog(BLOCKING_HINT_DIALOG, true)) {
    scene->showDialog(dialog);
  }
}

void GameFlow::closeStoreIfEmpty() {
  CustomerManager *people = CustomerManager::instance();
  if (people == nullptr ||
      (people->staff.empty() && people->cleaner == nullptr)) {
    storeClosed = true;
  }
}

bool GameFlow::showTutorialHint(int32_t event) {
  if (!isTutorialFirstDay()) {
    return false;
  }
  lastTutorialEvent = event;
  return false;
}
