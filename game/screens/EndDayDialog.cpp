#include "game/screens/EndDayDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/day/DayGoals.h"
#include "game/day/NumberUtilities.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

const TypeRecord EndDayDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(EndDayDialog::CLASS_NAME,
                                     EndDayDialog::create,
                                     &EndDayDialog::typeRecord);

constexpr const char *CONTINUE_BUTTON = "BUTTON_CONTINUE";
constexpr const char *EARNED_LABEL = "LABEL_WHATYOUGOT_NUMBER";
constexpr const char *TARGET_LABEL = "LABEL_TARGET_NUMBER";
constexpr const char *TOTAL_LABEL = "LABEL_TOTAL_NUMBER";

void showAmount(Dialog *dialog, const char *labelName, int32_t amount) {
  if (Label *label = dialog->findComponentOf<Label>(labelName)) {
    label->setText(formatThousands(static_cast<uint32_t>(amount)));
  }
}

} // namespace

EndDayDialog::EndDayDialog(Abstract *item) : CulinaroDialog(item) {
  bindComponent(CONTINUE_BUTTON, this, onContinue, chain);
}

RefCounted *EndDayDialog::create(Abstract *description) {
  return createDescribed<EndDayDialog>(description);
}

void EndDayDialog::resetCount(int32_t base) {
  moneyBefore = base;
  countDone = false;
}

void EndDayDialog::countMoney(Dialog *dialog) {
  auto *endDay = asKindOf<EndDayDialog>(dialog);
  if (endDay == nullptr) {
    return;
  }
  const RestaurantState *state = RestaurantState::instance();
  int32_t earned = state != nullptr ? state->counters.moneyEarned : 0;
  const DayGoals *goals = DayGoals::instance();
  showAmount(endDay, EARNED_LABEL, earned);
  showAmount(endDay, TARGET_LABEL, goals != nullptr ? goals->moneyTarget : 0);
  showAmount(endDay, TOTAL_LABEL, endDay->moneyBefore + earned);
  if (Button *button = endDay->findComponentOf<Button>(CONTINUE_BUTTON)) {
    button->setEnabled(true);
  }
  endDay->countDone = true;
}

void EndDayDialog::onContinue(void *context, RefCounted *clicked) {
  auto *dialog = static_cast<EndDayDialog *>(context);
  postMessage(MSG_ENDDAY_CONTINUE, dialog);
  close(dialog, clicked);
}
