/*
 * Shows an introduction that the player dismisses with OK: the constructor ties that button
 * straight to the inherited close, and the registration lets the dialog be created by its class
 * name.
 */
#include "game/screens/ScenarioIntroDialog.h"

#include "engine/core/ClassRegistration.h"

const TypeRecord ScenarioIntroDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(ScenarioIntroDialog::CLASS_NAME,
                                     ScenarioIntroDialog::create,
                                     &ScenarioIntroDialog::typeRecord);

constexpr const char *OK_BUTTON = "BUTTON_OK";

} // namespace

ScenarioIntroDialog::ScenarioIntroDialog(Abstract *item)
    : CulinaroDialog(item) {
  bindComponent(OK_BUTTON, this, close, chain);
}

RefCounted *ScenarioIntroDialog::create(Abstract *description) {
  return createDescribed<ScenarioIntroDialog>(description);
}
