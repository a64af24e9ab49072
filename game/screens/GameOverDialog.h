#pragma once

#include "game/screens/CulinaroDialog.h"

class Abstract;

// Closes a lost day: try the day again or leave the restaurant.
class GameOverDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "GameOverDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_GAMEOVER";

  explicit GameOverDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
  // Says why the day was lost: too many angry customers, or the money
  // target missed.
  static void setup(Dialog *dialog, bool angryCustomers);
  static void onTryAgain(void *dialog, RefCounted *button);
  static void onQuit(void *dialog, RefCounted *button);
};
