#pragma once

#include "game/screens/CulinaroDialog.h"

#include <cstdint>

class Abstract;

// The plain pause screen over the game: any click that reaches it ends the
// pause.
class PauseDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "PauseDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_GAME_PAUSE";

  explicit PauseDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
  // Closes the pause screen at once and resumes the game.
  static void onResume(PauseDialog *dialog);

  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;
};
