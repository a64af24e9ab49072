#pragma once

#include "game/screens/CulinaroDialog.h"

#include <cstdint>

class Abstract;

// The in-game menu: continue the game, read the help, change the settings
// or stop the game.
class GameMenuDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "GameMenuDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_GAME_MENU";

  explicit GameMenuDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
  static void onContinue(void *dialog, RefCounted *button);
  // Help and settings open modal over the menu, which stays open below.
  static void onHelp(void *dialog, RefCounted *button);
  static void onOptions(void *dialog, RefCounted *button);
  // Asks first, except on the tutorial's first day.
  static void onStop(void *dialog, RefCounted *button);
  static void onStopAnswer(int32_t answer);

  // A stop is carried out in the next frame, outside the button's own
  // callback, since leaving the game closes this dialog.
  void update(int32_t elapsedMilliseconds) override;

  bool stopRequested = false;
};
