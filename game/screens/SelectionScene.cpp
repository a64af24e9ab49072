#include "game/screens/SelectionScene.h"

#include "engine/core/ClassRegistration.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Label.h"
#include "platform/WideText.h"

const TypeRecord SelectionScene::typeRecord{&Scene::typeRecord};

namespace {

constexpr const char *PLAYER_NAME_LABEL = "LABEL_PLAYERNAME_NAME";

const ClassRegistration registration(SelectionScene::CLASS_NAME,
                                     createDescribed<SelectionScene>,
                                     &SelectionScene::typeRecord);

} // namespace

SelectionScene::SelectionScene(Abstract *description) : Scene(description) {}

SelectionScene *SelectionScene::current() {
  SceneManager *manager = SceneManager::instance();
  Scene *scene = manager != nullptr ? manager->getCurrent() : nullptr;
  return isKindOf(scene, &typeRecord) ? static_cast<SelectionScene *>(scene)
                                      : nullptr;
}

void SelectionScene::showPlayerName() {
  GameNode *found = findComponent(PLAYER_NAME_LABEL);
  if (!isKindOf(found, &Label::typeRecord)) {
    return;
  }
  PlayerManager *players = PlayerManager::instance();
  PlayerBase *player = players != nullptr && !players->players.empty()
                           ? players->getCurrent()
                           : nullptr;
  static_cast<Label *>(found)->setText(
      player != nullptr ? narrowToWide(player->name) : std::u16string());
}
