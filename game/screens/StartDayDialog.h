#pragma once

#include "game/screens/CulinaroDialog.h"

class Abstract;
class DayGoals;

// Stands over the restaurant before each working day: the restaurant's
// name, the day's two texts, a marker for each of the restaurant's days
// with a ring round today's (in a career), and the day's money target. Its
// begin button starts the day.
class StartDayDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "StartDayDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_STARTDAY";

  explicit StartDayDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
  // Fills the dialog for the day about to start; once per opening, before
  // it is shown.
  static void setup(Dialog *dialog, DayGoals *goals, bool scenario);
  static void onBegin(void *dialog, RefCounted *button);
};
