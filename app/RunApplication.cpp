/*
 * Brings the game up step by step, each step reaching the earlier ones through their global
 * instances, so the order of calls matters. Settings come first because they decide full screen
 * and the volumes; display and sound follow, then resources, scenes, saved players and scores, and
 * last the frame timer that drives them. The game id from the properties goes to both the settings
 * key and the usage data. Only the preloading section is waited for; the background sections are
 * merely requested and may still be loading when the first frame runs.
 */
#include "app/RunApplication.h"

#include "engine/core/DescriptionFiles.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/data/DataGathering.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/data/HighScoreTables.h"
#include "engine/data/LogFile.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/FullScreenHandler.h"
#include "engine/gui/Scene.h"
#include "engine/platform/Display.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SoundSystem.h"
#include "engine/resources/Archive.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/SectionWait.h"
#include "game/screens/CulinaroSettings.h"
#include "game/screens/KeySequenceListener.h"
#include "platform/Clock.h"
#include "platform/Window.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr const char *SETTINGS_KEY_PREFIX = "Software\\Halvo\\Games\\";
constexpr const char *GAME_ID = "GAME_ID";
constexpr const char *GAME_NAME = "GAME_NAME";

constexpr int32_t PICTURE_WIDTH = 800;
constexpr int32_t PICTURE_HEIGHT = 600;
constexpr int32_t DESKTOP_DEPTH = 0;
constexpr int32_t ICON_ID = 101;
constexpr int32_t BUSY_CURSOR = 1;

constexpr int MIX_RATE = 44100;
constexpr int SOFTWARE_CHANNELS = 32;

constexpr int32_t PLAIN_FILES = 1;
constexpr const char *DIALOG_DESCRIPTIONS = "properties/dialogs.xml";
constexpr const char *RESOURCE_DESCRIPTIONS = "properties/resources.xml";

constexpr const char *PRELOADING = "preloading";
// A preloading section that never completes must not hold the program.
constexpr uint32_t PRELOADING_LIMIT_MS = 30000;
// Loaded in the background while the loading scene runs.
constexpr std::array<const char *, 7> BACKGROUND_SECTIONS = {
    "default",
    "SECTION_GAMESCENE",
    "SECTION_DIALOGS",
    "SECTION_SOUND",
    "SECTION_SELECTION_SCENE",
    "SECTION_LUNCHROOMDEFAULT",
    "SECTION_START_DAY_DIALOG",
};

constexpr const char *SCENE_GAME = "SCENE_GAME";
constexpr const char *SCENE_LOADING = "SCENE_LOADING";
constexpr std::array<const char *, 5> SCENES = {
    SCENE_GAME,         "SCENE_SELECTION", "SCENE_SCENARIO_MAP",
    "SCENE_CAREER_MAP", SCENE_LOADING,
};

constexpr int32_t FRAME_RATE = 60;
// With a picture 800 pixels wide, this x lies 14 pixels past its right edge.
constexpr int32_t FULL_SCREEN_HANDLER_X = 814;
constexpr int32_t FULL_SCREEN_HANDLER_Y = 0;

void loadSettings(const std::string &gameId) {
  SettingsStore::create(std::make_unique<CulinaroSettings>());
  SettingsStore *store = SettingsStore::instance();
  // Must come before load(). The id is appended straight after the prefix's closing backslash,
  // which gives each game id a key of its own.
  store->setKeyPath(SETTINGS_KEY_PREFIX + gameId);
  // Stores the crash flag as 0 until a clean shutdown sets it again.
  store->load();
}

// A screen no larger than the picture has no room for a window.
bool chooseFullscreen(const Settings &settings) {
  // Both dimensions have to be within the picture's: an 800 by 600 screen forces full screen,
  // while on a 1024 by 600 one the player's setting still decides.
  return settings.getFullscreen() ||
         (GetSystemMetrics(SM_CXSCREEN) <= PICTURE_WIDTH &&
          GetSystemMetrics(SM_CYSCREEN) <= PICTURE_HEIGHT);
}

void startResources() {
  ResourceManager::create();
  Archive::create("", PLAIN_FILES);
  SceneManager::create();
  DialogDescriptions::create(DIALOG_DESCRIPTIONS);
  ResourceManager *resources = ResourceManager::instance();
  resources->descriptionFiles.push_back(RESOURCE_DESCRIPTIONS);
  resources->loadDescriptions();
  resources->enableLoading();
  // Requested alone, because the wait below covers every requested section; adding the background
  // sections earlier would hold up start-up for them too.
  resources->requestSection(PRELOADING);
  // Only giving up is reported. A quit message, such as the one posted when the display fails to
  // open, also ends the wait early, and start-up then carries on to the main loop, which finds the
  // message posted again.
  if (waitForRequestedSections(PRELOADING_LIMIT_MS) == SectionWait::GAVE_UP) {
    std::fprintf(stderr,
                 "start-up: the section \"%s\" did not finish "
                 "loading; going on without it\n",
                 PRELOADING);
  }
  // Comes before the background requests so that it cannot touch them.
  resources->clearQueue();
  for (const char *section : BACKGROUND_SECTIONS) {
    resources->requestSection(section);
  }
}

// Scenes whose class is not registered, or is no scene, are left out.
void createScenes(Application *application) {
  SceneManager *scenes = SceneManager::instance();
  for (const char *name : SCENES) {
    // This reference ends with each pass. The raw pointer kept in the application stays valid
    // through the scene manager's own reference, so it must not be used once the manager has let
    // go of the scene.
    RefPtr<RefCounted> made(DialogDescriptions::instance()->createDialog(name));
    // The kind has to be checked before the static_cast below, which checks nothing itself.
    if (!isKindOf(made.get(), &Scene::typeRecord)) {
      std::fprintf(stderr,
                   "start-up: scene \"%s\" skipped: no registered "
                   "scene class describes it\n",
                   name);
      continue;
    }
    auto *scene = static_cast<Scene *>(made.get());
    scenes->addScene(name, scene);
    if (application != nullptr && std::string(name) == SCENE_GAME) {
      application->gameScene = scene;
    }
  }
  // The loop may have skipped this scene, so it is looked up again; without it no first scene is
  // requested and start-up goes on.
  Scene *loading = scenes->getScene(SCENE_LOADING);
  if (loading == nullptr) {
    return;
  }
  // Built here only if that has not happened yet; the state then moves on so that the scene no
  // longer counts as unbuilt.
  if (loading->state == Scene::STATE_NOT_BUILT) {
    loading->buildFromDescription();
    loading->state = Scene::STATE_INACTIVE;
  }
  scenes->requestScene(loading, nullptr);
}

void loadPlayersAndScores() {
  // Both objects exist before either loads, so a load that looks up the other finds it.
  HighScoreTables::create();
  PlayerManager::create();
  PlayerManager::instance()->loadList();
  HighScoreTables::instance()->load();
}

void startFrames(Display *display) {
  FrameTimer::create();
  FrameTimer *frameTimer = FrameTimer::instance();
  frameTimer->setFrameRate(FRAME_RATE);
  frameTimer->setOverlay(display);
  // These three must already exist, which is why startFrames is the last step of start-up.
  frameTimer->addTask(SceneManager::instance());
  frameTimer->addTask(display);
  frameTimer->addTask(SoundSystem::instance());
  KeySequenceListener::create();
  FullScreenHandler::createDefault();
  if (FullScreenHandler *handler = FullScreenHandler::instance()) {
    handler->setX(FULL_SCREEN_HANDLER_X);
    handler->setY(FULL_SCREEN_HANDLER_Y);
  }
}

} // namespace

void startApplication(Application *application) {
  LogFile::instance();
  std::srand(timeGetTime());
  loadDescriptionFiles();
  Random::create(timeGetTime());
  Properties *properties = Properties::instance();
  std::string gameId = properties->getString(GAME_ID);
  loadSettings(gameId);
  DataGathering::init(gameId);

  const Settings &settings = SettingsStore::instance()->getSettings();
  Display::create(properties->getString(GAME_NAME), PICTURE_WIDTH,
                  PICTURE_HEIGHT, chooseFullscreen(settings), DESKTOP_DEPTH,
                  ICON_ID);
  Display *display = Display::instance();
  display->setCursorShape(BUSY_CURSOR);

  SoundSystem::create(MIX_RATE, SOFTWARE_CHANNELS);
  SoundSystem::instance()->setMusicVolume(settings.getMusicvolume());
  SoundSystem::instance()->setSoundVolume(settings.getSoundvolume());

  // Creates the scene manager and the dialog descriptions, which createScenes uses without a null
  // check.
  startResources();
  createScenes(application);
  loadPlayersAndScores();
  startFrames(display);
}
