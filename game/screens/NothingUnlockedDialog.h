#pragma once

#include "game/screens/CulinaroDialog.h"

class Abstract;

// The scenario map's notice while the player has no scenario open yet.
// What it says comes from its description; its one button closes it.
class NothingUnlockedDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "NothingUnlockedDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_NOTHING_UNLOCKED";

  explicit NothingUnlockedDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
};
