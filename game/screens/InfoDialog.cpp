/*
 * Registers the dialog class with its factory and type record under its class name, and ties its
 * OK button to the close shared with other dialogs.
 */
#include "game/screens/InfoDialog.h"

#include "engine/core/ClassRegistration.h"

const TypeRecord InfoDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(InfoDialog::CLASS_NAME, InfoDialog::create,
                                     &InfoDialog::typeRecord);

constexpr const char *OK_BUTTON = "BUTTON_OK";

} // namespace

InfoDialog::InfoDialog(Abstract *item) : CulinaroDialog(item) {
  // The handler gets this dialog back as its first argument.
  bindComponent(OK_BUTTON, this, closeDialogHandler, chain);
}

RefCounted *InfoDialog::create(Abstract *description) {
  return createDescribed<InfoDialog>(description);
}

void InfoDialog::closeDialogHandler(void *dialog, RefCounted *button) {
  CulinaroDialog::close(dialog, button);
}
