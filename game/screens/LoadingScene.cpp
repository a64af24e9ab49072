/*
 * Drives the resource loader from the frame update, shows its progress by clipping a bar, and goes
 * on to the selection scene on a click once nothing is left to load. While loading, an update
 * resumes the loader and then either moves the bar or calls finishLoading, which sets loadingDone.
 * That flag splits the scene in two: before it clicks are ignored, after it updates just keep the
 * ready text moving and a click leaves. The bar, the texts and the managers may be absent, and the
 * steps that need them are then skipped.
 */
#include "game/screens/LoadingScene.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/Properties.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Display.h"
#include "engine/resources/ResourceManager.h"
#include "game/day/PlayEffect.h"
#include "game/day/SpriteEffects.h"
#include "game/screens/DialogAnswer.h"
#include "game/screens/DialogGeneralQuestions.h"

#include <array>

const TypeRecord LoadingScene::typeRecord{&Scene::typeRecord};

namespace {

const ClassRegistration registration(LoadingScene::CLASS_NAME,
                                     createDescribed<LoadingScene>,
                                     &LoadingScene::typeRecord);

constexpr const char *PROGRESS_BAR = "PROGRESS_BAR";
constexpr const char *LOADING_TEXT = "LOADINGTEXT";
constexpr const char *READY_TEXT = "READYTEXT";

// The question waits until this section is in: its frame and fonts come
// from it.
constexpr const char *QUESTION_SECTION = "default";
constexpr const char *FULLSCREEN_TITLE = "TEXT_FULLSCREEN_SWITCH_TITLE";
constexpr const char *FULLSCREEN_TEXT = "TEXT_FULLSCREEN_SWITCH_TEXT";
constexpr int32_t FULLSCREEN_ANSWERS = ANSWER_YES | ANSWER_NO;

constexpr const char *PRELOADING = "preloading";
constexpr const char *READY_JINGLE = "SOUND_HALVO_TUNE";
constexpr const char *CLICK_SOUND = "SOUND_MOUSECLICK";

constexpr int32_t ARROW_CURSOR = 2;
constexpr int32_t HAND_CURSOR = 3;

constexpr const char *SCENE_SELECTION = "SCENE_SELECTION";
// Built while the player looks at the finished bar, so that neither the
// menu nor the first game has to build on the way in.
constexpr std::array<const char *, 2> SCENES_BUILT_AHEAD = {SCENE_SELECTION,
                                                            "SCENE_GAME"};

void setMinimumFrameTime(uint32_t milliseconds) {
  if (FrameTimer *timer = FrameTimer::instance()) {
    timer->setMinimumFrameTime(milliseconds);
  }
}

void setCursorShape(int32_t kind) {
  if (Display *display = Display::instance()) {
    display->setCursorShape(kind);
  }
}

} // namespace

LoadingScene::LoadingScene(Abstract *description) : Scene(description) {}

void LoadingScene::buildFromDescription() {
  Scene::buildFromDescription();
  progressBar = findComponentOf<Sprite>(PROGRESS_BAR);
  // The bar starts empty, with a clip of width zero.
  showProgress(0.0f);
}

void LoadingScene::activate() {
  Scene::activate();
  if (GameNode *loadingText = findComponent(LOADING_TEXT)) {
    loadingText->setVisible(true);
  }
  readyText = findComponentOf<Sprite>(READY_TEXT);
  if (readyText != nullptr) {
    readyText->setVisible(false);
  }
  setMinimumFrameTime(LOADING_FRAME_MS);
}

void LoadingScene::deactivate() {
  // Also covers leaving the scene before finishLoading has restored the frame time.
  setMinimumFrameTime(NORMAL_FRAME_MS);
  Scene::deactivate();
}

void LoadingScene::update(int32_t) {
  if (loadingDone) {
    // A new jiggle starts only once the sprite has no modifier left, or one would be added every
    // frame.
    if (readyText != nullptr && readyText->getModifiers().empty()) {
      jiggleSprite(readyText, READY_PAUSE_MS, false);
    }
    return;
  }
  askFullscreenOnFirstStart();
  ResourceManager *resources = ResourceManager::instance();
  if (resources == nullptr) {
    return;
  }
  resources->resumeLoader();
  // Having no section left does not end the loading by itself: while loading is disabled the bar
  // just goes on showing the progress.
  if (resources->loadingEnabled &&
      resources->nextSectionToLoad(resources->requestQueue, true) == nullptr) {
    finishLoading();
  } else {
    showProgress(resources->progress());
  }
}

void LoadingScene::askFullscreenOnFirstStart() {
  PlayerManager *players = PlayerManager::instance();
  Display *display = Display::instance();
  ResourceManager *resources = ResourceManager::instance();
  // The section is requested last, so only when the question is otherwise due. A true result means
  // it is still to come, and the next update tries again.
  if (fullscreenQuestionAsked || players == nullptr ||
      !players->players.empty() || display == nullptr ||
      display->isFullscreen() || resources == nullptr ||
      resources->requestSection(QUESTION_SECTION)) {
    return;
  }
  DialogGeneralQuestions::ask(Properties::textOf(FULLSCREEN_TITLE),
                              Properties::textOf(FULLSCREEN_TEXT),
                              FULLSCREEN_ANSWERS, onFullscreenAnswer);
  fullscreenQuestionAsked = true;
}

void LoadingScene::onFullscreenAnswer(int32_t answer) {
  Display *display = Display::instance();
  // Any other answer leaves the window as it is.
  if (answer == ANSWER_YES && display != nullptr) {
    display->setFullscreen(true);
  }
}

void LoadingScene::finishLoading() {
  // From here on update takes its other branch, so this method runs once.
  loadingDone = true;
  setMinimumFrameTime(NORMAL_FRAME_MS);
  playEffect(READY_JINGLE, PRELOADING);
  if (GameNode *loadingText = findComponent(LOADING_TEXT)) {
    loadingText->setVisible(false);
  }
  if (readyText != nullptr) {
    readyText->setVisible(true);
    jiggleSprite(readyText, READY_PAUSE_MS, false);
  }
  if (progressBar != nullptr) {
    progressBar->setClipRectFrom(nullptr);
  }
  if (SceneManager *scenes = SceneManager::instance()) {
    for (const char *sceneName : SCENES_BUILT_AHEAD) {
      Scene *scene = scenes->getScene(sceneName);
      // A scene that was built before is left alone. The new state records that the scene is built
      // without activating it.
      if (scene != nullptr && scene->state == STATE_NOT_BUILT) {
        scene->buildFromDescription();
        scene->state = STATE_INACTIVE;
      }
    }
  }
  // The hand stays until the click that leaves the scene puts the arrow back.
  setCursorShape(HAND_CURSOR);
}

void LoadingScene::showProgress(float progress) {
  if (progressBar == nullptr) {
    return;
  }
  // The clip starts at the bar's own position and its width is cut down to whole pixels: at
  // progress 0.333 a bar 200 wide shows 66.
  progressBar->setClipRect(
      progressBar->getX(), progressBar->getY(),
      static_cast<int32_t>(progress *
                           static_cast<float>(progressBar->getWidth())),
      progressBar->getHeight());
}

bool LoadingScene::onLeftButtonUp(int32_t, int32_t, uint32_t) {
  // Returning false leaves the click unconsumed while loading goes on.
  if (!loadingDone) {
    return false;
  }
  setCursorShape(ARROW_CURSOR);
  if (SceneManager *scenes = SceneManager::instance()) {
    scenes->switchScene(SCENE_SELECTION);
  }
  playEffect(CLICK_SOUND, PRELOADING);
  return true;
}
