#pragma once

#include "game/screens/CulinaroDialog.h"

#include <cstdint>

class Abstract;

// Closes a won day with the day's money, the target and the restaurant's
// money; its continue button goes on to the next day.
class EndDayDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "EndDayDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_ENDDAY";

  explicit EndDayDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
  // Starts the count afresh from the restaurant's money before today.
  void resetCount(int32_t base);
  // Shows the day's money, the target and the restaurant's money with
  // today's added.
  static void countMoney(Dialog *dialog);
  static void onContinue(void *dialog, RefCounted *button);

  // The restaurant's money before today.
  int32_t moneyBefore = 0;
  bool countDone = false;

protected:
  // The day's end closes without the dialogs' closing sound.
  void playCloseSound() override {}
};
