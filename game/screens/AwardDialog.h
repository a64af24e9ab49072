#pragma once

#include "game/screens/CulinaroDialog.h"

#include <cstdint>
#include <string>

class Abstract;
class Dialog;

// The notice of a skill raised by a finished city: the city's award title,
// text and picture, with one button that closes it.
class AwardDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "AwardDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_AWARD";
  // Between the body text and the picture under it.
  static constexpr int32_t PICTURE_GAP = 15;

  explicit AwardDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
  // Fills the dialog with the award of that city; the picture follows the
  // body text down however many lines it takes.
  static void setup(Dialog *dialog, const std::string &city);
};
