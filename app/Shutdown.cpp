/*
 * Saves the player's progress and then releases the running system's global objects one by one.
 * Progress is saved before the first release; the settings and the usage data are written later,
 * each just before its own object goes. Wherever a method is called on an instance, the pointer is
 * checked first, so a part that was never created is skipped.
 */
#include "app/Shutdown.h"

#include "app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/data/DataGathering.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/data/HighScoreTables.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/FullScreenHandler.h"
#include "engine/gui/Scene.h"
#include "engine/platform/Display.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SoundSystem.h"
#include "engine/resources/Archive.h"
#include "engine/resources/ResourceManager.h"
#include "game/day/LevelDescription.h"
#include "game/screens/KeySequenceListener.h"

namespace {

// What the player would lose goes first, while everything still exists.
void saveProgress() {
  if (SceneManager *scenes = SceneManager::instance()) {
    if (Scene *current = scenes->getCurrent()) {
      // Runs ahead of both saves, so that anything the scene changes on leaving is still written.
      current->deactivate();
    }
  }
  if (PlayerManager *players = PlayerManager::instance()) {
    players->saveList();
  }
  if (HighScoreTables *scores = HighScoreTables::instance()) {
    scores->save();
  }
}

} // namespace

void shutdown() {
  saveProgress();
  HighScoreTables::releaseInstance();
  LevelDescription::releaseInstance();
  KeySequenceListener::releaseInstance();
  if (Display *display = Display::instance()) {
    // Only the window goes here. The display object outlives the frame timer, which holds it as
    // overlay and task.
    display->destroyWindow();
  }
  Application::releaseInstance();
  FullScreenHandler::releaseInstance();
  FrameTimer::releaseInstance();
  Display::releaseInstance();
  // The loader thread stops before the sound system and the data it may
  // still be loading into go.
  if (ResourceManager::instance() != nullptr) {
    ResourceManager::shutdown();
  }
  SoundSystem::releaseInstance();
  SceneManager::releaseInstance();
  PlayerManager::releaseInstance();
  DialogDescriptions::releaseInstance();
  ClassRegistry::shutdown();
  Properties::releaseInstance();
  if (SettingsStore *store = SettingsStore::instance()) {
    // A run that ends before reaching this save leaves the crash flag at the 0 stored during
    // start-up.
    store->saveAtShutdown();
    SettingsStore::releaseInstance();
  }
  Random::releaseInstance();
  if (DataGathering *usage = DataGathering::instance()) {
    usage->write();
    DataGathering::releaseInstance();
  }
  Archive::releaseInstance();
}
