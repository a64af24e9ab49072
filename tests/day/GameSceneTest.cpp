#include "game/day/GameScene.h"
#include "engine/data/DataGathering.h"
#include "engine/gui/Button.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/GameFlow.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "tests/day/GameStage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game_stage;

namespace {

constexpr const char *LEVEL = "FLOWTEST";

std::vector<GameNode *> rootChildren(const Scene &scene) {
  std::vector<GameNode *> children;
  for (GameNode *child = scene.getRoot()->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    children.push_back(child);
  }
  return children;
}

class GameSceneTest : public GameStage {
protected:
  void SetUp() override {
    GameStage::SetUp();
    writeLevel(GameMode::Career, LEVEL, 2);
  }
};

// The layers go round the buttons (1, 2, 3, buttons, 0, 4, 5, 6), the hub
// and the night behind them.
TEST_F(GameSceneTest, TheLayersGoRoundTheButtons) {
  startGame(GameMode::Career, LEVEL);
  GameFlow &flow = *GameFlow::instance();
  const std::vector<GameNode *> expected = {
      flow.layers[1].get(),   flow.layers[2].get(), flow.layers[3].get(),
      game->getContainer(),   flow.layers[0].get(), flow.layers[4].get(),
      flow.layers[5].get(),   flow.layers[6].get(), GameController::instance(),
      flow.nightOverlay.get()};
  std::vector<GameNode *> children = rootChildren(*game);
  ASSERT_GE(children.size(), expected.size());
  children.resize(expected.size());
  EXPECT_EQ(children, expected);
}

// Games come and go and leave the scene's tree as they found it, with no
// hub and no game object behind.
TEST_F(GameSceneTest, ThreeGamesLeaveTheRootAsItWas) {
  game->buildFromDescription();
  game->state = Scene::STATE_INACTIVE;
  const std::vector<GameNode *> before = rootChildren(*game);
  for (int32_t round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    startGame(GameMode::Career, LEVEL);
    ASSERT_NO_FATAL_FAILURE(beginDay());
    leaveGame();
    EXPECT_EQ(rootChildren(*game), before);
    EXPECT_EQ(GameController::instance(), nullptr);
    EXPECT_EQ(GameFlow::instance(), nullptr);
    EXPECT_EQ(RestaurantState::instance(), nullptr);
    EXPECT_EQ(CustomerManager::instance(), nullptr);
    // A late post from a survivor finds no hub.
    postMessage(MSG_DAY_FINISHED, nullptr);
  }
}

// The game's music comes in silent, and the buttons wait for the day.
TEST_F(GameSceneTest, TheGameStartsSilentWithItsButtonsOff) {
  Properties::instance()->setString("MUSIC_GAME", "music/game.ogg");
  startGame(GameMode::Career, LEVEL);
  SoundSystem &sound = *SoundSystem::instance();
  EXPECT_TRUE(sound.crossfading);
  // One frame of the 600 ms delay has passed.
  EXPECT_EQ(sound.startDelay, 600 - static_cast<int32_t>(FRAME_MS));
  EXPECT_EQ(sound.slotB.targetGain, 0.0f);
  EXPECT_FALSE(game->findComponentOf<Button>("BUTTON_PAUSE")->isEnabled());
  EXPECT_FALSE(game->findComponentOf<Button>("BUTTON_MENU")->isEnabled());
  EXPECT_EQ(game->session->typeName, GameScene::SESSION_TYPE);
}

// The usage data's session is stamped at the first leave only; the game's
// record goes with it.
TEST_F(GameSceneTest, LeavingTwiceStampsTheSessionOnce) {
  DataGathering::init("culinaro-test");
  DataGathering &usage = *DataGathering::instance();
  writeLevel(GameMode::Scenario, LEVEL, 2);
  startGame(GameMode::Scenario, LEVEL);
  leaveGame();
  ASSERT_EQ(usage.sessions.size(), 1u);
  EXPECT_EQ(usage.sessions[0]->gameMode, 1);
  EXPECT_NE(usage.sessions[0]->endTime, 0);
  EXPECT_EQ(usage.sessions[0]->items.size(), 1u);
  usage.sessions[0]->endTime = 1;
  SceneManager::instance()->requestScene(game, nullptr);
  frame();
  SceneManager::instance()->requestScene(menu.get(), nullptr);
  frame();
  frame();
  EXPECT_EQ(usage.sessions[0]->endTime, 1);
  DataGathering::releaseInstance();
}

} // namespace
