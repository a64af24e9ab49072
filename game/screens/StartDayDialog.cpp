#include "game/screens/StartDayDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/day/DayGoals.h"
#include "game/day/NumberUtilities.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

const TypeRecord StartDayDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(StartDayDialog::CLASS_NAME,
                                     StartDayDialog::create,
                                     &StartDayDialog::typeRecord);

constexpr const char *BEGIN_BUTTON = "BUTTON_BEGIN";
constexpr const char *TARGET_LABEL = "LABEL_TARGET_NUMBER";

} // namespace

StartDayDialog::StartDayDialog(Abstract *item) : CulinaroDialog(item) {
  bindComponent(BEGIN_BUTTON, this, onBegin, chain);
}

RefCounted *StartDayDialog::create(Abstract *description) {
  return createDescribed<StartDayDialog>(description);
}

void StartDayDialog::setup(Dialog *dialog, DayGoals *goals, bool) {
  Label *target = dialog->findComponentOf<Label>(TARGET_LABEL);
  if (target != nullptr && goals != nullptr) {
    target->setText(formatThousands(static_cast<uint32_t>(goals->moneyTarget)));
  }
}

void StartDayDialog::onBegin(void *context, RefCounted *clicked) {
  auto *dialog = static_cast<StartDayDialog *>(context);
  // A second click before the fade has taken input away starts nothing.
  if (Button *button = asKindOf<Button>(clicked)) {
    button->setEnabled(false);
  }
  postMessage(MSG_START_DAY, dialog);
  close(dialog, clicked);
}
