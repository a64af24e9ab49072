/*
 * Drives the game scene headlessly by building the singletons it needs, switching scenes and
 * advancing them one update at a time. The constructor points the user folders at a temporary
 * place, then creates the display, scenes, tables and player. startGame and the destructor both
 * run frames until a scene switch has settled, using gameShown and returnShown as their tests. All
 * state sits in process-wide singletons, so only one session can live at a time.
 */
#include "tests/property/GameSession.h"

#include "engine/data/DialogDescriptions.h"
#include "engine/data/HighScoreTables.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Dialog.h"
#include "engine/platform/Display.h"
#include "engine/platform/WindowListenerList.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "platform/MessageQueue.h"
#include "platform/WindowTypes.h"
#include "testtools/bot/PointerMessages.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr const char *GAME_SCENE = "SCENE_GAME";
constexpr const char *PLAYER_NAME = "Soak";
constexpr int32_t PICTURE_WIDTH = 800;
constexpr int32_t PICTURE_HEIGHT = 600;
// The menu's cross-fade to the game scene ends within this many frames.
constexpr int32_t SWITCH_FRAMES = 200;
constexpr uint32_t SWITCH_FRAME_MS = 16;
const char *const USER_HOMES[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                  "XDG_STATE_HOME"};

} // namespace

GameSession::GameSession() {
  // The process id in the name keeps test processes running side by side out of each other's
  // folders.
  userFolder = std::filesystem::temp_directory_path() /
               ("culinaro-game-session-" + std::to_string(getpid()));
  // An earlier process with the same id may have left files here.
  std::filesystem::remove_all(userFolder);
  // Set before the managers below are created, so the session's player stays out of the real user
  // folders.
  for (const char *home : USER_HOMES) {
    setenv(home, (userFolder / home).c_str(), 1);
  }
  Display::create("Game session", PICTURE_WIDTH, PICTURE_HEIGHT, false, 0, 0);
  // The session's messages alone, not the pointer's poll.
  Display::instance()->focused = false;
  SceneManager::create();
  RefPtr<RefCounted> made(
      DialogDescriptions::instance()->createDialog(GAME_SCENE));
  // With any other kind of scene gameScene stays null, and startGame then returns false.
  if (isKindOf(made.get(), &GameScene::typeRecord)) {
    gameScene = static_cast<GameScene *>(made.get());
    SceneManager::instance()->addScene(GAME_SCENE, gameScene);
  }
  returnScene = new Scene(nullptr);
  SceneManager::instance()->addScene(RETURN_SCENE, returnScene);
  SceneManager::instance()->requestScene(returnScene, nullptr);
  HighScoreTables::create();
  PlayerManager::create();
  PlayerManager *players = PlayerManager::instance();
  players->addPlayer(new CulinaroPlayer(PLAYER_NAME));
  players->selectPlayer(PLAYER_NAME);
  createLevelDescription();
}

GameSession::~GameSession() {
  // A game left running is left as a scene switch leaves it.
  if (GameFlow::instance() != nullptr) {
    SceneManager::instance()->requestScene(returnScene, nullptr);
    // Bounded, so a fade that never ends cannot hang the teardown: 200 frames of 16 ms are 3200 ms
    // of game time.
    for (int32_t frames = 0; frames < SWITCH_FRAMES && !returnShown();
         ++frames) {
      frame(SWITCH_FRAME_MS);
    }
  }
  SceneManager::releaseInstance();
  LevelDescription::releaseInstance();
  PlayerManager::releaseInstance();
  HighScoreTables::releaseInstance();
  Display::instance()->destroyWindow();
  Display::releaseInstance();
  MSG message;
  // Empties the thread's queue so that a later session in this process does not receive old input.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  for (const char *home : USER_HOMES) {
    unsetenv(home);
  }
  std::filesystem::remove_all(userFolder);
}

bool GameSession::startGame(GameMode mode, const std::string &level) {
  if (gameScene == nullptr) {
    return false;
  }
  LevelDescription::instance()->selectLevel(level, 1);
  GameScene::startGame(gameScene, mode, returnScene);
  SceneManager::instance()->switchScene(GAME_SCENE);
  // The switch only completes through updates, so frames run here; a switch still pending after
  // 200 of them is reported as false.
  for (int32_t frames = 0; frames < SWITCH_FRAMES && !gameShown(); ++frames) {
    frame(SWITCH_FRAME_MS);
  }
  return gameShown();
}

void GameSession::frame(uint32_t milliseconds) {
  SceneManager::instance()->update(milliseconds);
}

bool GameSession::gameShown() const {
  SceneManager *scenes = SceneManager::instance();
  // A scene still requested means the switch is under way, even if the current scene already
  // matches.
  return scenes->getCurrent() == gameScene && !scenes->getRequested();
}

bool GameSession::returnShown() const {
  SceneManager *scenes = SceneManager::instance();
  return scenes->getCurrent() == returnScene && !scenes->getRequested() &&
         GameFlow::instance() == nullptr;
}

// Needs a non-null gameScene. An open dialog whose chain is switched off is passed over.
Dialog *GameSession::dialogTakingInput(const std::string &name) const {
  for (const RefPtr<Dialog> &dialog : gameScene->getOpenDialogs()) {
    if (dialog->name == name && dialog->chain.useList) {
      return dialog.get();
    }
  }
  return nullptr;
}

GameNode *GameSession::sceneComponent(const std::string &name) const {
  return gameScene->findComponent(name);
}

void GameSession::click(int32_t x, int32_t y) { sendClick(x, y); }

// Sends nothing when spriteMiddle finds no point.
void GameSession::clickOn(GameNode *node) {
  int32_t x = 0;
  int32_t y = 0;
  if (spriteMiddle(node, x, y)) {
    click(x, y);
  }
}

void GameSession::rightClick(int32_t x, int32_t y) { sendRightClick(x, y); }

// Reaches the listeners at once, without waiting for the next frame as clicks do.
void GameSession::loseFocus() {
  Display::instance()->getWindowListenerList()->dispatch(WM_KILLFOCUS, 0, 0);
}
