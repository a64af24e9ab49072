/*
 * Gives the content tests one fixture whose staged program is loaded before the first test of the
 * suite and unloaded after the last. Tests share the loaded objects, so a change made by one is
 * seen by those after it.
 */
#pragma once

#include "engine/core/DescriptionFiles.h"
#include "engine/core/Properties.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/platform/SoundSystem.h"
#include "engine/resources/ResourceManager.h"
#include "tests/support/StagedProgram.h"

#include <gtest/gtest.h>

#include <array>

// The staged program folder, loaded once for the suite as start-up loads
// it.
class StagedContent : public ::testing::Test {
public:
  static constexpr const char *RESOURCE_FILE = staged_program::RESOURCE_FILE;
  static constexpr const char *DIALOG_FILE = staged_program::DIALOG_FILE;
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
  // Runs once per suite, not per test; the accessors below dereference the singletons unchecked
  // and so need it to have succeeded.
  static void SetUpTestSuite() { staged_program::load(); }
  static void TearDownTestSuite() { staged_program::unload(); }

  static ResourceManager &manager() { return *ResourceManager::instance(); }
  static Properties &properties() { return *Properties::instance(); }
  // The node under which the dialog descriptions' document keeps its dialogs.
  static Node &descriptions() {
    return DialogDescriptions::instance()->document.findNode("dialogs");
  }
};
