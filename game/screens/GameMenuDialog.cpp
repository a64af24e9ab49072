#include "game/screens/GameMenuDialog.h"

#include "engine/core/ClassRegistration.h"
#include "game/day/GameFlow.h"

const TypeRecord GameMenuDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(GameMenuDialog::CLASS_NAME,
                                     GameMenuDialog::create,
                                     &GameMenuDialog::typeRecord);

constexpr const char *CONTINUE_BUTTON = "BUTTON_MENU_CONTINUE";
constexpr const char *STOP_BUTTON = "BUTTON_MENU_STOP";

// The game menu's pause, as opposed to the plain pause screen's.
constexpr int32_t GAME_MENU = 1;
// What the map hears when the player stopped the game.
constexpr int32_t PLAYER_STOPPED = 2;

} // namespace

GameMenuDialog::GameMenuDialog(Abstract *item) : CulinaroDialog(item) {
  bindComponent(CONTINUE_BUTTON, this, onContinue, chain);
  bindComponent(STOP_BUTTON, this, onStop, chain);
}

RefCounted *GameMenuDialog::create(Abstract *description) {
  return createDescribed<GameMenuDialog>(description);
}

void GameMenuDialog::onContinue(void *context, RefCounted *) {
  closeAtOnce(static_cast<GameMenuDialog *>(context));
  if (GameFlow *flow = GameFlow::instance()) {
    flow->unpause(GAME_MENU);
  }
}

void GameMenuDialog::onStop(void *context, RefCounted *) {
  static_cast<GameMenuDialog *>(context)->stopRequested = true;
}

void GameMenuDialog::update(int32_t elapsedMilliseconds) {
  CulinaroDialog::update(elapsedMilliseconds);
  if (!stopRequested) {
    return;
  }
  stopRequested = false;
  closeAtOnce(this);
  if (GameFlow *flow = GameFlow::instance()) {
    flow->returnToMap(PLAYER_STOPPED);
  }
}
