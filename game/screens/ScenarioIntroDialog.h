#pragma once

#include "game/screens/CulinaroDialog.h"

class Abstract;

// The scenario map's introduction, shown once a program run.
// What it says comes from its description; its one button closes it.
class ScenarioIntroDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "ScenarioIntroDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_SCENARIO_INTRO";

  explicit ScenarioIntroDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
};
