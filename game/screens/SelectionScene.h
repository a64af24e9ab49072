#pragma once

#include "engine/gui/Scene.h"

#include <cstdint>

class Abstract;
class RefCounted;

// The main menu: the two mode buttons that open the maps, the settings,
// help and high-score dialogs, the quit question and the player selection,
// with the current player's name on its plate. While no profile exists it
// asks for a name as soon as it is shown.
class SelectionScene : public Scene {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "SelectionScene";
  static constexpr const char *SCENE_NAME = "SCENE_SELECTION";
  // How long a mode button waits for its map's section before it gives up
  // with a notice.
  static constexpr uint32_t MAP_WAIT_LIMIT_MS = 30000;

  explicit SelectionScene(Abstract *description);

  // The current scene when it is the main menu, else null.
  static SelectionScene *current();

  void activate() override;
  void buildFromDescription() override;
  // The close box asks the same question as the quit button.
  void onCloseRequest() override;

  // The current player's name on the plate; empty while no profile exists.
  void showPlayerName();

  static void startCareerMode(void *scene, RefCounted *button);
  static void startScenarioMode(void *scene, RefCounted *button);
  static void openSettings(void *scene, RefCounted *button);
  static void openHelp(void *scene, RefCounted *button);
  static void openHighScore(void *scene, RefCounted *button);
  static void quit(void *scene, RefCounted *button);
  static void openPlayerSelect(void *scene, RefCounted *button);

  uint32_t mapWaitLimitMs = MAP_WAIT_LIMIT_MS;

private:
  void startMusic();
  // Loads the map's section, then switches to the map scene; a section
  // that does not come in time leaves the menu with a notice.
  void startMap(const char *section, const char *sceneName);
  // Opened modally; null when that dialog cannot be made.
  Dialog *openDialog(const char *dialogName);
};
