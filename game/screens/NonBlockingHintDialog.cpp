/*
 * Ends a hint in one of two ways, a countdown run down in update or a click on the dialog itself,
 * both through continueHint.
 */
#include "game/screens/NonBlockingHintDialog.h"

#include "engine/core/ClassRegistration.h"

const TypeRecord NonBlockingHintDialog::typeRecord{&HintDialog::typeRecord};

namespace {

const ClassRegistration registration(NonBlockingHintDialog::CLASS_NAME,
                                     NonBlockingHintDialog::create,
                                     &NonBlockingHintDialog::typeRecord);

} // namespace

NonBlockingHintDialog::NonBlockingHintDialog(Abstract *item)
    : HintDialog(item) {}

RefCounted *NonBlockingHintDialog::create(Abstract *description) {
  return createDescribed<NonBlockingHintDialog>(description);
}

void NonBlockingHintDialog::update(int32_t elapsedMilliseconds) {
  HintDialog::update(elapsedMilliseconds);
  if (displayTime <= 0) {
    return;
  }
  // With 50 left and 80 elapsed the rest becomes -30, which the check above treats like
  // NO_COUNTDOWN, so a countdown continues the hint only once.
  displayTime -= elapsedMilliseconds;
  if (displayTime <= 0) {
    continueHint();
  }
}

bool NonBlockingHintDialog::onLeftButtonUp(int32_t x, int32_t y, uint32_t) {
  // Clicks beside it reach the game.
  if (!containsPoint(x, y) || !hasBeenRead()) {
    return false;
  }
  continueHint();
  return true;
}
