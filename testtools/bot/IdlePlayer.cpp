#include "testtools/bot/IdlePlayer.h"

#include "engine/gui/Dialog.h"
#include "testtools/bot/BotHarness.h"

#include <array>
#include <string_view>

namespace {

// A player's reaction to a dialog, and the shortest time between clicks.
constexpr uint32_t REACTION_MS = 400;
constexpr uint32_t CLICK_GAP_MS = 250;

struct Answer {
  std::string_view dialog;
  const char *button;
};
constexpr std::array<Answer, 5> ANSWERS = {{
    {"DIALOG_STARTDAY", "BUTTON_BEGIN"},
    {"DIALOG_ENDDAY", "BUTTON_CONTINUE"},
    {"DIALOG_GAMEOVER", "BUTTON_QUIT"},
    // A hint halts the day until it is read.
    {"DIALOG_BLOCKING_HINT", "BUTTON_CLICK_CONTINUE"},
    {"DIALOG_TUTORIAL_HINT", "BUTTON_CLICK_CONTINUE"},
}};

} // namespace

void IdlePlayer::act(BotHarness &harness) {
  Dialog *dialog = harness.openDialog();
  uint32_t now = harness.now();
  if (dialog != shownDialog) {
    shownDialog = dialog;
    shownSince = now;
    return;
  }
  if (dialog == nullptr || now - shownSince < REACTION_MS ||
      now - lastClick < CLICK_GAP_MS) {
    return;
  }
  for (const Answer &answer : ANSWERS) {
    if (dialog->name == answer.dialog &&
        harness.clickOn(dialog->findComponent(answer.button))) {
      lastClick = now;
      return;
    }
  }
}
