#include "game/screens/BlockingHintDialog.h"

#include "engine/core/ClassRegistration.h"
#include "game/screens/LastContinuedHint.h"

#include <utility>

const TypeRecord BlockingHintDialog::typeRecord{&HintDialog::typeRecord};

namespace {

const ClassRegistration registration(BlockingHintDialog::CLASS_NAME,
                                     BlockingHintDialog::create,
                                     &BlockingHintDialog::typeRecord);

} // namespace

BlockingHintDialog::BlockingHintDialog(Abstract *item) : HintDialog(item) {
  suspendGame = true;
}

RefCounted *BlockingHintDialog::create(Abstract *description) {
  return createDescribed<BlockingHintDialog>(description);
}

void BlockingHintDialog::continueHint() {
  int32_t next = std::exchange(nextHintId, NO_HINT);
  if (next <= 0 || !hintDescriptionExists(next)) {
    HintDialog::continueHint();
    return;
  }
  // The next hint takes this one's place in the open dialog, about the same
  // centre, and is read afresh before a click beside the button counts. Its
  // own next comes only from its description, so a hint without one ends
  // the row.
  lastContinuedHint = hintId;
  int32_t centreX = getX() + getWidth() / 2;
  int32_t centreY = getY() + getHeight() / 2;
  loadHint(this, next);
  setTexts(this);
  setX(centreX - getWidth() / 2);
  setY(centreY - getHeight() / 2);
  shownMilliseconds = 0;
}

bool BlockingHintDialog::onLeftButtonUp(int32_t, int32_t y, uint32_t) {
  if (!takesClickAt(y)) {
    return false;
  }
  onClickContinue(this, nullptr);
  return true;
}
