/*
 * Ends the pause on a left button release wherever it lands: the position is ignored, the dialog
 * is closed first and the game flow unpaused after it.
 */
#include "game/screens/PauseDialog.h"

#include "engine/core/ClassRegistration.h"
#include "game/day/GameFlow.h"

const TypeRecord PauseDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(PauseDialog::CLASS_NAME,
                                     PauseDialog::create,
                                     &PauseDialog::typeRecord);

// The plain pause, as opposed to the game menu's.
constexpr int32_t PAUSE_SCREEN = 0;

} // namespace

PauseDialog::PauseDialog(Abstract *item) : CulinaroDialog(item) {}

RefCounted *PauseDialog::create(Abstract *description) {
  return createDescribed<PauseDialog>(description);
}

void PauseDialog::onResume(PauseDialog *dialog) {
  closeAtOnce(dialog);
  // Without a flow the dialog still closes; there is just nothing to unpause.
  if (GameFlow *flow = GameFlow::instance()) {
    flow->unpause(PAUSE_SCREEN);
  }
}

bool PauseDialog::onLeftButtonUp(int32_t, int32_t, uint32_t) {
  onResume(this);
  return true;
}
