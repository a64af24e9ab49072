#pragma once

#include "engine/core/DescriptionFiles.h"
#include "engine/core/Properties.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/platform/SoundSystem.h"
#include "engine/resources/ResourceManager.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <array>

// The staged program folder (the test runs from it, as the game does)
// loaded the way start-up loads it: the description files, the dialog
// descriptions, and every section of resources.xml on the loader thread.
class StagedContent : public ::testing::Test {
public:
  static constexpr const char *RESOURCE_FILE = "properties/resources.xml";
  static constexpr const char *DIALOG_FILE = "properties/dialogs.xml";
  static constexpr std::array<const char *, 8> START_UP_SECTIONS = {
      "preloading",
      "default",
      "SECTION_GAMESCENE",
      "SECTION_DIALOGS",
      "SECTION_SOUND",
      "SECTION_SELECTION_SCENE",
      "SECTION_LUNCHROOMDEFAULT",
      "SECTION_START_DAY_DIALOG"};

protected:
  static constexpr int LOAD_POLLS = 3000;
  static constexpr int POLL_MS = 10;
  static constexpr int MIX_RATE = 44100;
  static constexpr int SOFTWARE_CHANNELS = 32;

  static void SetUpTestSuite() {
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
    for (int poll = 0; poll < LOAD_POLLS && manager->requestsPending();
         ++poll) {
      manager->resumeLoader();
      Sleep(POLL_MS);
    }
  }
  static void TearDownTestSuite() {
    ResourceManager::shutdown();
    DialogDescriptions::releaseInstance();
    Properties::releaseInstance();
    SoundSystem::releaseInstance();
  }

  static ResourceManager &manager() { return *ResourceManager::instance(); }
  static Properties &properties() { return *Properties::instance(); }
  static Node &descriptions() {
    return DialogDescriptions::instance()->document.findNode("dialogs");
  }
};
