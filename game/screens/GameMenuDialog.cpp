/*
 * Handles the buttons of the in-game menu. Continuing closes the menu and lifts its pause, while
 * help and settings are opened through the running game scene. Stopping takes two stages: the
 * answer, given at once or through a question dialog, only sets stopRequested on the open menu,
 * and the menu's next update closes it and sends the game flow back to the map.
 */
#include "game/screens/GameMenuDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Properties.h"
#include "game/day/GameFlow.h"
#include "game/day/GameResult.h"
#include "game/day/GameScene.h"
#include "game/day/PlayEffect.h"
#include "game/screens/DialogAnswer.h"
#include "game/screens/DialogGeneralQuestions.h"

const TypeRecord GameMenuDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(GameMenuDialog::CLASS_NAME,
                                     GameMenuDialog::create,
                                     &GameMenuDialog::typeRecord);

constexpr const char *CONTINUE_BUTTON = "BUTTON_MENU_CONTINUE";
constexpr const char *HELP_BUTTON = "BUTTON_MENU_HELP";
constexpr const char *OPTIONS_BUTTON = "BUTTON_MENU_OPTIONS";
constexpr const char *STOP_BUTTON = "BUTTON_MENU_STOP";

constexpr const char *DIALOG_HELP = "DIALOG_HELP";
constexpr const char *DIALOG_SETTINGS = "DIALOG_SETTINGS";

constexpr const char *STOP_HEADER = "TEXT_INGAME_STOP_HEADER";
constexpr const char *STOP_QUESTION = "TEXT_INGAME_STOP_QUIT";
constexpr const char *SOUND_STOP_GAME = "SOUND_STOP_GAME";

// The game menu's pause, as opposed to the plain pause screen's.
constexpr int32_t GAME_MENU = 1;

void openOverMenu(const char *dialogName) {
  // Without a running scene, or when the scene has no dialog of that name, the click has no
  // effect.
  if (GameScene *scene = GameFlow::gameScene()) {
    if (Dialog *dialog = scene->getDialog(dialogName, true)) {
      scene->showDialog(dialog);
    }
  }
}

} // namespace

GameMenuDialog::GameMenuDialog(Abstract *item) : CulinaroDialog(item) {
  bindComponent(CONTINUE_BUTTON, this, onContinue, chain);
  bindComponent(HELP_BUTTON, this, onHelp, chain);
  bindComponent(OPTIONS_BUTTON, this, onOptions, chain);
  bindComponent(STOP_BUTTON, this, onStop, chain);
}

RefCounted *GameMenuDialog::create(Abstract *description) {
  return createDescribed<GameMenuDialog>(description);
}

void GameMenuDialog::onContinue(void *context, RefCounted *) {
  closeAtOnce(static_cast<GameMenuDialog *>(context));
  if (GameFlow *flow = GameFlow::instance()) {
    // Must name the same kind of pause that the menu stands for, as the flow is told which one to
    // lift.
    flow->unpause(GAME_MENU);
  }
}

void GameMenuDialog::onHelp(void *, RefCounted *) { openOverMenu(DIALOG_HELP); }

void GameMenuDialog::onOptions(void *, RefCounted *) {
  openOverMenu(DIALOG_SETTINGS);
}

void GameMenuDialog::onStop(void *, RefCounted *) {
  // The tutorial's first day has nothing to lose.
  if (GameFlow::isTutorialFirstDay()) {
    onStopAnswer(ANSWER_YES);
    return;
  }
  // The answer arrives later in onStopAnswer, which gets no pointer to the menu and so has to look
  // it up.
  DialogGeneralQuestions::ask(Properties::textOf(STOP_HEADER),
                              Properties::textOf(STOP_QUESTION),
                              ANSWER_YES | ANSWER_NO, onStopAnswer);
}

void GameMenuDialog::onStopAnswer(int32_t answer) {
  if (answer != ANSWER_YES) {
    return;
  }
  playEffect(SOUND_STOP_GAME);
  GameScene *scene = GameFlow::gameScene();
  if (scene == nullptr) {
    return;
  }
  // Searches the open dialogs by class and name. If the menu is no longer among them, no flag is
  // set and the game goes on.
  for (const RefPtr<Dialog> &open : scene->getOpenDialogs()) {
    auto *menu = asKindOf<GameMenuDialog>(open.get());
    if (menu != nullptr && menu->name == DIALOG_NAME) {
      menu->stopRequested = true;
    }
  }
}

void GameMenuDialog::update(int32_t elapsedMilliseconds) {
  CulinaroDialog::update(elapsedMilliseconds);
  if (!stopRequested) {
    return;
  }
  // Cleared before leaving, so that a further update of this dialog cannot return to the map
  // twice. After the close only the flow is used, no member of the dialog.
  stopRequested = false;
  closeAtOnce(this);
  if (GameFlow *flow = GameFlow::instance()) {
    flow->returnToMap(RESULT_STOPPED);
  }
}
