#pragma once

#include "engine/gui/Scene.h"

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

  explicit SelectionScene(Abstract *description);

  // The current scene when it is the main menu, else null.
  static SelectionScene *current();

  // The current player's name on the plate; empty while no profile exists.
  void showPlayerName();
};
