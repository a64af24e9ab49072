#include "game/day/GameScene.h"

#include "engine/core/ClassRegistration.h"
#include "game/screens/QuitQuestion.h"

const TypeRecord GameScene::typeRecord{&Scene::typeRecord};

namespace {
const ClassRegistration registration(GameScene::CLASS_NAME,
                                     createDescribed<GameScene>,
                                     &GameScene::typeRecord);
}

GameScene::GameScene(Abstract *description) : Scene(description) {}

void GameScene::onCloseRequest() { askQuitQuestion(); }
