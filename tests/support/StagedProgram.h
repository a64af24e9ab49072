#pragma once

#include "engine/core/DescriptionFiles.h"
#include "engine/core/Properties.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/platform/SoundSystem.h"
#include "engine/resources/ResourceManager.h"
#include "platform/Clock.h"

#include <cstdint>

// The staged program folder (the tests run from it, as the game does)
// loaded the way start-up loads it: the description files, the dialog
// descriptions, and every section of resources.xml on the loader thread.
namespace staged_program {

inline constexpr const char *RESOURCE_FILE = "properties/resources.xml";
inline constexpr const char *DIALOG_FILE = "properties/dialogs.xml";

// False when a section had not loaded after half a minute.
inline bool load() {
  constexpr int32_t LOAD_POLLS = 3000;
  constexpr int32_t POLL_MS = 10;
  constexpr int32_t MIX_RATE = 44100;
  constexpr int32_t SOFTWARE_CHANNELS = 32;
  // Sounds are read only while the sound library runs (the dummy driver).
  SoundSystem::create(MIX_RATE, SOFTWARE_CHANNELS);
  loadDescriptionFiles();
  DialogDescriptions::create(DIALOG_FILE);
  ResourceManager::create();
  ResourceManager *manager = ResourceManager::instance();
  manager->descriptionFiles.push_back(RESOURCE_FILE);
  manager->loadDescriptions();
  for (const auto &[name, section] : manager->sections) {
    manager->requestSection(name);
  }
  manager->enableLoading();
  for (int32_t poll = 0; poll < LOAD_POLLS && manager->requestsPending();
       ++poll) {
    manager->resumeLoader();
    Sleep(POLL_MS);
  }
  return !manager->requestsPending();
}

inline void unload() {
  ResourceManager::shutdown();
  DialogDescriptions::releaseInstance();
  Properties::releaseInstance();
  SoundSystem::releaseInstance();
}

} // namespace staged_program
