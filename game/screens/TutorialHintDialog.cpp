/*
 * Carries one tutorial hint from loading to its end. A click on the hint and a click on the
 * continue button both arrive in onLeftButtonUp, which turns them away while the hint awaits an
 * event. Otherwise continueHint closes the dialog and either leaves the next hint's id with the
 * game flow or posts that the tutorial's hints are over.
 */
#include "game/screens/TutorialHintDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Value.h"
#include "engine/gui/Button.h"
#include "game/day/GameFlow.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/screens/LastContinuedHint.h"

const TypeRecord TutorialHintDialog::typeRecord{&HintDialog::typeRecord};

namespace {

const ClassRegistration registration(TutorialHintDialog::CLASS_NAME,
                                     TutorialHintDialog::create,
                                     &TutorialHintDialog::typeRecord);

constexpr const char *CONTINUE_BUTTON = "BUTTON_CLICK_CONTINUE";
constexpr const char *WAITS_KEY = "WAITS_FOR_EVENT";
// Where the button's click counts as landing: well above the border.
constexpr int32_t BUTTON_CLICK_X = 100;
constexpr int32_t BUTTON_CLICK_Y = 100;

} // namespace

TutorialHintDialog::TutorialHintDialog(Abstract *item) : HintDialog(item) {
  bindComponent(CONTINUE_BUTTON, this, onClickContinue, chain);
}

RefCounted *TutorialHintDialog::create(Abstract *description) {
  return createDescribed<TutorialHintDialog>(description);
}

void TutorialHintDialog::loadTutorialHint(int32_t id, Dialog *dialog) {
  loadHint(dialog, id);
  auto *hint = asKindOf<TutorialHintDialog>(dialog);
  const Node &keys = hintDescription(id);
  // A dialog of another kind has still been filled by loadHint. Without the key, waitsForEvent and
  // the button's visibility stay as they were.
  if (hint == nullptr || !keys.contains(WAITS_KEY)) {
    return;
  }
  hint->waitsForEvent = keys.findValue(WAITS_KEY).toBool();
  if (Button *button = hint->findComponentOf<Button>(CONTINUE_BUTTON)) {
    button->setVisible(!hint->waitsForEvent);
  }
}

void TutorialHintDialog::onClickContinue(void *context, RefCounted *) {
  // The handler ignores x, so it is the y of 100 that takesClickAt judges.
  static_cast<TutorialHintDialog *>(context)->onLeftButtonUp(BUTTON_CLICK_X,
                                                             BUTTON_CLICK_Y, 0);
}

bool TutorialHintDialog::onLeftButtonUp(int32_t, int32_t y, uint32_t) {
  if (waitsForEvent || !takesClickAt(y)) {
    return false;
  }
  continueHint();
  return true;
}

// Does not look at waitsForEvent, so a direct call also ends a hint that refuses clicks. Members
// are still read after close, which therefore must not destroy the dialog at once.
void TutorialHintDialog::continueHint() {
  lastContinuedHint = hintId;
  close(this, nullptr);
  GameFlow *flow = GameFlow::instance();
  // A next id of 0 or below marks the last hint of the chain.
  if (nextHintId > 0) {
    if (flow != nullptr) {
      flow->nextTutorialHint = nextHintId;
    }
  } else {
    postMessage(MSG_TUTORIAL_HINT_CLOSED, this);
  }
  // Cleared just when it still points here, so that another hint's dialog held by the flow is not
  // forgotten.
  if (flow != nullptr && flow->tutorialHintDialog == this) {
    flow->tutorialHintDialog = nullptr;
  }
}

void TutorialHintDialog::deactivate() {
  // The flow opens the pending hint once this one has gone.
  postMessage(MSG_TUTORIAL_HINT_NEXT, this);
  HintDialog::deactivate();
}
