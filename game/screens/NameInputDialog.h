#pragma once

#include "game/screens/CulinaroDialog.h"
#include "game/screens/NameInputFilter.h"

#include <cstdint>
#include <memory>

class Abstract;
class Button;
class InputLabel;

// Asks for a player's name and makes that player current, adding a
// profile when no profile has the name. On the first start, with no
// profile yet, it cannot be cancelled. The name keeps the focus wherever
// the dialog is clicked.
class NameInputDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "NameInputDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_NEWPLAYER";

  explicit NameInputDialog(Abstract *description);

  static RefCounted *create(Abstract *description);

  void activate() override;
  bool onLeftButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                        bool doubleClick) override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  static void onInputChanged(void *dialog, RefCounted *input);
  // The OK button and the field's Enter key.
  static void onOk(void *dialog, RefCounted *source);

  InputLabel *nameInput = nullptr;

private:
  void focusName();

  Button *okButton = nullptr;
  std::unique_ptr<NameInputFilter> filter;
  // Set while the dialog changes the text itself, so that the field's
  // report of it is not taken for the player's change.
  bool settingText = false;
};
