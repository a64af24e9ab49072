/*
 * Shows a notice whose OK button is bound to the inherited close with this dialog as context, and
 * registers the class with create as its factory, so that it can be made by name.
 */
#include "game/screens/NothingUnlockedDialog.h"

#include "engine/core/ClassRegistration.h"

const TypeRecord NothingUnlockedDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(NothingUnlockedDialog::CLASS_NAME,
                                     NothingUnlockedDialog::create,
                                     &NothingUnlockedDialog::typeRecord);

constexpr const char *OK_BUTTON = "BUTTON_OK";

} // namespace

NothingUnlockedDialog::NothingUnlockedDialog(Abstract *item)
    : CulinaroDialog(item) {
  bindComponent(OK_BUTTON, this, close, chain);
}

RefCounted *NothingUnlockedDialog::create(Abstract *description) {
  return createDescribed<NothingUnlockedDialog>(description);
}
