/*
 * Sets up, pauses and takes down one game at a time. startGame makes the hub and the game's
 * objects and starts the level, activate brings in the music and the window's messages, and
 * deactivate undoes both. Button presses and a lost window focus meet in requestPause, where
 * pauseShown holds back a second request. The session node made in startGame lasts until
 * deactivate hands it to the usage data.
 */
#include "game/day/GameScene.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Properties.h"
#include "engine/data/DataGathering.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/ToolTip.h"
#include "engine/platform/Display.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/SpriteEffects.h"
#include "game/restaurant/GameController.h"
#include "game/screens/QuitQuestion.h"

const TypeRecord GameScene::typeRecord{&Scene::typeRecord};

namespace {

const ClassRegistration registration(GameScene::CLASS_NAME,
                                     createDescribed<GameScene>,
                                     &GameScene::typeRecord);

constexpr const char *DEFAULT_TOOLTIP = "DEFAULT_TOOLTIP";
constexpr const char *PAUSE_BUTTON = "BUTTON_PAUSE";
constexpr const char *MENU_BUTTON = "BUTTON_MENU";
constexpr int32_t PAUSE_DIALOG = 0;
constexpr int32_t GAME_MENU = 1;
constexpr int32_t ONE_PLAYER = 1;

// The game's music starts silent: the store's opening brings it up.
constexpr const char *MUSIC_PROPERTY = "MUSIC_GAME";
constexpr float MUSIC_GAIN = 0.0f;
constexpr int32_t MUSIC_FADE_IN_MS = 100;
constexpr int32_t MUSIC_FADE_OUT_MS = 1000;
constexpr int32_t MUSIC_START_DELAY_MS = 600;
constexpr unsigned int MUSIC_MODE =
    FSOUND_LOOP_NORMAL | FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO;

// Null when there is no display, so callers test the list before they add or remove a listener.
WindowListenerList *windowListeners() {
  Display *display = Display::instance();
  return display != nullptr ? display->getWindowListenerList() : nullptr;
}

} // namespace

GameScene::GameScene(Abstract *description) : Scene(description) {}

GameScene::~GameScene() {
  if (WindowListenerList *listeners = windowListeners()) {
    listeners->remove(this);
  }
}

void GameScene::buildFromDescription() {
  SceneManager *scenes = SceneManager::instance();
  // The tooltip is shared through the scene manager, so one that is already set there is kept.
  if (scenes != nullptr && scenes->getToolTip() == nullptr) {
    RefPtr<RefCounted> made(
        createByClassName(DialogDescriptions::instance(), DEFAULT_TOOLTIP));
    scenes->setToolTip(asKindOf<ToolTip>(made.get()));
  }
  Scene::buildFromDescription();
  // The buttons are bound by name, so the base class has to build them first.
  bindComponent(PAUSE_BUTTON, this, onPauseButton, chain);
  bindComponent(MENU_BUTTON, this, onMenuButton, chain);
}

void GameScene::startGame(GameScene *scene, GameMode mode, Scene *returnScene) {
  // Only the first game builds the scene; leaving STATE_NOT_BUILT keeps later starts from building
  // it again.
  if (scene->state == STATE_NOT_BUILT) {
    scene->buildFromDescription();
    scene->state = STATE_INACTIVE;
  }
  GameController::create();
  GameController *hub = GameController::instance();
  GameNode::appendChild(scene->getRoot(), hub);
  GameFlow::createGameObjects(mode);
  // Set before startLevel, so that whatever the start sets off already finds the scene to return
  // to.
  GameFlow::instance()->returnScene = returnScene;
  GameFlow::instance()->startLevel(
      LevelDescription::instance()->getCurrentLevelName());
  if (DataGathering *usage = DataGathering::instance()) {
    usage->beginSession(static_cast<int32_t>(mode), ONE_PLAYER);
  }
  // A game left while paused leaves this flag true; without the reset, the next game would refuse
  // every pause request.
  scene->pauseShown = false;
  scene->session = new Node("", SESSION_TYPE);
}

void GameScene::activate() {
  Scene::activate();
  SoundSystem *sound = SoundSystem::instance();
  Properties *properties = Properties::instance();
  if (sound != nullptr && properties != nullptr) {
    sound->crossfadeMusic(MUSIC_GAIN, MUSIC_FADE_IN_MS,
                          properties->getString(MUSIC_PROPERTY),
                          MUSIC_START_DELAY_MS, MUSIC_MODE, MUSIC_FADE_OUT_MS);
  }
  // This class only ever switches the buttons off; they stay so until enableButtons(true) is
  // called from outside it.
  enableButtons(false);
  if (WindowListenerList *listeners = windowListeners()) {
    listeners->add(this);
  }
}

void GameScene::deactivate() {
  Scene::deactivate();
  // No dialog of this game waits for the next one.
  closeAllDialogs();
  if (GameFlow::instance() != nullptr) {
    GameFlow::destroyGameObjects();
  }
  if (GameController *hub = GameController::instance()) {
    // This only marks the hub; the node remover's update below takes it out of the tree. The
    // dispatcher is reached through the hub, so it must leave the window's listeners before the
    // hub is released.
    hub->setRemoveRequested(true);
    if (WindowListenerList *listeners = windowListeners()) {
      listeners->remove(hub->getDispatcher());
    }
    GameController::releaseInstance();
  }
  // The game's nodes leave the tree now, not when the next game's first
  // frame runs.
  getNodeRemover()->update(0);
  if (DataGathering *usage = DataGathering::instance()) {
    // Has to come before the reference is dropped, or the usage data would be handed null.
    usage->addSessionItem(session.get());
  }
  session = nullptr;
  if (WindowListenerList *listeners = windowListeners()) {
    listeners->remove(this);
  }
}

void GameScene::onCloseRequest() { askQuitQuestion(); }

void GameScene::onWindowMessage(UINT message, WPARAM, LPARAM) {
  if (message == WM_KILLFOCUS) {
    requestPause(PAUSE_DIALOG);
  }
}

void GameScene::requestPause(int32_t which) {
  enableButtons(false);
  GameFlow *flow = GameFlow::instance();
  // If the window loses the focus while the game menu is up, pauseShown is true and the request
  // ends here, so the pause dialog does not open over the menu. The night overlay holds off both
  // dialogs in the same way.
  if (pauseShown || flow == nullptr || flow->nightOverlay) {
    return;
  }
  setInputEnabled(false);
  if (GameController *hub = GameController::instance()) {
    hub->getChain().useList = false;
  }
  flow->pause(which);
  pauseShown = true;
}

void GameScene::enableButtons(bool flag) {
  for (const char *buttonName : {PAUSE_BUTTON, MENU_BUTTON}) {
    if (auto *button = findComponentOf<Button>(buttonName)) {
      button->setEnabled(flag);
    }
  }
}

void GameScene::onPauseButton(void *scene, RefCounted *) {
  // The untyped pointer is the `this` given to bindComponent. It must be cast back to GameScene
  // itself: the class has two bases, and a cast straight to the second could give a wrong address.
  static_cast<GameScene *>(scene)->requestPause(PAUSE_DIALOG);
}

void GameScene::onMenuButton(void *scene, RefCounted *) {
  static_cast<GameScene *>(scene)->requestPause(GAME_MENU);
}
