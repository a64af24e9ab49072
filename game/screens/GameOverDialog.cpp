/*
 * Fills in and answers the dialog shown after a lost day. The setup method writes the day into the
 * header and picks one of two texts for the reason, taking its numbers from the current level,
 * restaurant state and day goals. Each of the two buttons posts its own message and then closes
 * the dialog, so what follows is decided by whoever handles the message.
 */
#include "game/screens/GameOverDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Properties.h"
#include "engine/gui/Label.h"
#include "game/day/DayGoals.h"
#include "game/day/FormatText.h"
#include "game/day/LevelDescription.h"
#include "game/day/NumberUtilities.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

const TypeRecord GameOverDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(GameOverDialog::CLASS_NAME,
                                     GameOverDialog::create,
                                     &GameOverDialog::typeRecord);

constexpr const char *TRY_AGAIN_BUTTON = "BUTTON_TRYAGAIN";
constexpr const char *QUIT_BUTTON = "BUTTON_QUIT";
constexpr const char *HEADER_LABEL = "LABEL_HEADER";
constexpr const char *REASON_LABEL = "LABEL_GAMEOVER";
constexpr const char *ANGRY_CUSTOMERS_TEXT =
    "TEXT_GAMEOVER_ANGRY_CUSTOMERS_LOSTTEXT";
constexpr const char *TARGET_MISSED_TEXT = "TEXT_GAMEOVER_LOSTTEXT";

} // namespace

GameOverDialog::GameOverDialog(Abstract *item) : CulinaroDialog(item) {
  bindComponent(TRY_AGAIN_BUTTON, this, onTryAgain, chain);
  bindComponent(QUIT_BUTTON, this, onQuit, chain);
}

RefCounted *GameOverDialog::create(Abstract *description) {
  return createDescribed<GameOverDialog>(description);
}

// Call it once per dialog built: the header's text serves as the format and is overwritten by the
// result, so a second call would find no place left for the day. Components are found by name, and
// a missing header does not keep the reason from being written.
void GameOverDialog::setup(Dialog *dialog, bool angryCustomers) {
  const LevelDescription *level = LevelDescription::instance();
  int32_t day = level != nullptr ? level->currentDay : 1;
  // The header's own text, as its description gives it, takes the day.
  if (Label *header = dialog->findComponentOf<Label>(HEADER_LABEL)) {
    header->setText(formatText(header->getText(), {day}));
  }
  Label *reason = dialog->findComponentOf<Label>(REASON_LABEL);
  if (reason == nullptr) {
    return;
  }
  // Both texts take an amount first and the day second, and their placeholders must keep that
  // order. Here the amount is the money earned, passed as a plain number.
  if (angryCustomers) {
    const RestaurantState *state = RestaurantState::instance();
    int32_t earned = state != nullptr ? state->counters.moneyEarned : 0;
    reason->setText(
        formatText(Properties::textOf(ANGRY_CUSTOMERS_TEXT), {earned, day}));
  } else {
    // Here the amount is the target the player missed, passed as text already grouped by
    // formatThousands, so this placeholder must accept text where the other takes a number.
    const DayGoals *goals = DayGoals::instance();
    int32_t target = goals != nullptr ? goals->moneyTarget : 0;
    reason->setText(
        formatText(Properties::textOf(TARGET_MISSED_TEXT),
                   {formatThousands(static_cast<uint32_t>(target)), day}));
  }
}

void GameOverDialog::onTryAgain(void *context, RefCounted *clicked) {
  auto *dialog = static_cast<GameOverDialog *>(context);
  // The message carries the dialog, so it is posted before the dialog is closed.
  postMessage(MSG_GAMEOVER_RETRY, dialog);
  close(dialog, clicked);
}

void GameOverDialog::onQuit(void *context, RefCounted *clicked) {
  auto *dialog = static_cast<GameOverDialog *>(context);
  postMessage(MSG_GAMEOVER_QUIT, dialog);
  close(dialog, clicked);
}
