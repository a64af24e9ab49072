/*
 * Reports the customers served and the money earned. The constructor fills the text first, then
 * places the button below it and fits the dialog's height, since the text decides both. The button
 * asks for the way back to the map and closes the dialog.
 */
#include "game/screens/ScenarioCompleteDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/day/FormatText.h"
#include "game/day/NumberUtilities.h"
#include "game/day/OverallStats.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

const TypeRecord ScenarioCompleteDialog::typeRecord{
    &CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(ScenarioCompleteDialog::CLASS_NAME,
                                     ScenarioCompleteDialog::create,
                                     &ScenarioCompleteDialog::typeRecord);

constexpr const char *OK_BUTTON = "BUTTON_OK";
constexpr const char *TEXT_LABEL = "LABEL_TEXT";
constexpr int32_t BUTTON_GAP = 20;
constexpr int32_t BOTTOM_MARGIN = 30;

} // namespace

ScenarioCompleteDialog::ScenarioCompleteDialog(Abstract *item)
    : CulinaroDialog(item) {
  Label *text = findComponentOf<Label>(TEXT_LABEL);
  if (text != nullptr) {
    // Taken as the last day ends: its money is in the restaurant's, its
    // counters not yet cleared.
    const RestaurantState *state = RestaurantState::instance();
    const OverallStats *stats = OverallStats::instance();
    int32_t served = state != nullptr ? state->counters.customersServed : 0;
    int32_t money = stats != nullptr ? stats->money : 0;
    // The label's own text serves as the pattern and is replaced by the result; a missing state or
    // stats object shows as 0.
    text->setText(formatText(text->getText(),
                             {formatThousands(static_cast<uint32_t>(served)),
                              formatThousands(static_cast<uint32_t>(money))}));
  }
  Button *ok = asKindOf<Button>(bindComponent(OK_BUTTON, this, onOk, chain));
  if (text != nullptr && ok != nullptr) {
    // However long the text, the button stays under it.
    ok->setY(text->getY() + text->getHeight() + BUTTON_GAP);
    // A text at y 40 and 100 high puts the button at 160; with a button 30 high the dialog becomes
    // 220 high.
    setHeight(ok->getY() + ok->getHeight() + BOTTOM_MARGIN);
  }
}

RefCounted *ScenarioCompleteDialog::create(Abstract *description) {
  return createDescribed<ScenarioCompleteDialog>(description);
}

void ScenarioCompleteDialog::onOk(void *context, RefCounted *clicked) {
  auto *dialog = static_cast<ScenarioCompleteDialog *>(context);
  // Posted before the close, while the dialog passed along is still open.
  postMessage(MSG_BACK_TO_MAP, dialog);
  close(dialog, clicked);
}
