#include "game/screens/GameOverDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Properties.h"
#include "engine/gui/Label.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

const TypeRecord GameOverDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(GameOverDialog::CLASS_NAME,
                                     GameOverDialog::create,
                                     &GameOverDialog::typeRecord);

constexpr const char *TRY_AGAIN_BUTTON = "BUTTON_TRYAGAIN";
constexpr const char *QUIT_BUTTON = "BUTTON_QUIT";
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

void GameOverDialog::setup(Dialog *dialog, bool angryCustomers) {
  if (Label *reason = dialog->findComponentOf<Label>(REASON_LABEL)) {
    reason->setText(Properties::textOf(angryCustomers ? ANGRY_CUSTOMERS_TEXT
                                                      : TARGET_MISSED_TEXT));
  }
}

void GameOverDialog::onTryAgain(void *context, RefCounted *clicked) {
  auto *dialog = static_cast<GameOverDialog *>(context);
  postMessage(MSG_GAMEOVER_RETRY, dialog);
  close(dialog, clicked);
}

void GameOverDialog::onQuit(void *context, RefCounted *clicked) {
  auto *dialog = static_cast<GameOverDialog *>(context);
  postMessage(MSG_GAMEOVER_QUIT, dialog);
  close(dialog, clicked);
}
