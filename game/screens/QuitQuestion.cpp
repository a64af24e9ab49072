#include "game/screens/QuitQuestion.h"

#include "engine/core/Properties.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/restaurant/Kitchen.h"
#include "game/screens/DialogAnswer.h"
#include "game/screens/DialogGeneralQuestions.h"
#include "platform/MessageQueue.h"

#include <array>
#include <optional>
#include <utility>

namespace {

constexpr const char *QUIT_HEADER = "TEXT_QUIT_HEADER";
constexpr const char *QUIT_QUESTION = "TEXT_QUESTION_QUIT";
constexpr int32_t QUIT_ANSWERS = ANSWER_YES | ANSWER_NO;

// What the question froze, to be given back on "No".
struct FrozenGame {
  bool sceneSuspended = false;
  bool halted = false;
  bool resumeKitchen = false;
  std::array<bool, GameFlow::LAYER_COUNT> layersSuspended{};
  bool glowing = false;
};

// Kept from the first question until its answer: a question asked again
// while one is open must not take the frozen state as the one to restore.
std::optional<FrozenGame> frozen;

// The game scene with a game running in it, or null.
Scene *runningGameScene() {
  Scene *scene = SceneManager::currentScene();
  if (!isKindOf(scene, &GameScene::typeRecord) ||
      GameFlow::instance() == nullptr || Kitchen::instance() == nullptr) {
    return nullptr;
  }
  return scene;
}

void freezeGame(Scene &scene, GameFlow &flow, Kitchen &kitchen) {
  if (!frozen) {
    FrozenGame state;
    state.sceneSuspended = scene.getRoot()->suspended;
    state.halted = flow.halted;
    state.resumeKitchen = flow.resumeKitchen;
    for (size_t layer = 0; layer < GameFlow::LAYER_COUNT; ++layer) {
      state.layersSuspended[layer] = flow.layers[layer]->suspended;
    }
    state.glowing = kitchen.isGlowing();
    frozen = state;
  }
  scene.getRoot()->suspended = true;
  flow.halted = true;
  flow.resumeKitchen = true;
  for (const RefPtr<GameNode> &layer : flow.layers) {
    layer->suspended = true;
  }
  kitchen.setGlow(false);
}

void thawGame(Scene &scene, GameFlow &flow, Kitchen &kitchen,
              const FrozenGame &state) {
  scene.getRoot()->suspended = state.sceneSuspended;
  flow.halted = state.halted;
  flow.resumeKitchen = state.resumeKitchen;
  for (size_t layer = 0; layer < GameFlow::LAYER_COUNT; ++layer) {
    flow.layers[layer]->suspended = state.layersSuspended[layer];
  }
  kitchen.setGlow(state.glowing);
}

} // namespace

void askQuitQuestion() {
  if (Scene *scene = runningGameScene()) {
    freezeGame(*scene, *GameFlow::instance(), *Kitchen::instance());
  }
  std::u16string title = Properties::textOf(QUIT_HEADER);
  std::u16string question = Properties::textOf(QUIT_QUESTION);
  // Without a question to show, the close box still has to work.
  if (DialogGeneralQuestions::ask(title, question, QUIT_ANSWERS,
                                  onQuitAnswer) == nullptr) {
    onQuitAnswer(ANSWER_YES);
  }
}

void onQuitAnswer(int32_t answer) {
  std::optional<FrozenGame> state = std::exchange(frozen, std::nullopt);
  if (answer == ANSWER_YES) {
    PlayerManager *players = PlayerManager::instance();
    if (players != nullptr && players->getCurrent() != nullptr &&
        players->getCurrent()->dirty) {
      players->saveList();
    }
    PostQuitMessage(0);
    return;
  }
  Scene *scene = runningGameScene();
  if (scene != nullptr && state) {
    thawGame(*scene, *GameFlow::instance(), *Kitchen::instance(), *state);
  }
}
