#pragma once

#include "game/screens/CulinaroDialog.h"

class Abstract;

// The about box: the game's name, version and licence, and an OK button.
class InfoDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "InfoDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_INFO";

  explicit InfoDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
  // The OK button's handler: the common close, which leaves a dialog
  // below open.
  static void closeDialogHandler(void *dialog, RefCounted *button);
};
