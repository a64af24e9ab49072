#pragma once

#include "game/screens/CulinaroDialog.h"

class Abstract;

// Reports a restaurant played to its last day; its button leaves for the
// map.
class ScenarioCompleteDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "ScenarioCompleteDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_SCENARIOCOMPLETE";

  explicit ScenarioCompleteDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
  static void onOk(void *dialog, RefCounted *button);
};
