/*
 * Chains hints across separate dialogs. Continuing only notes the number of the next hint, and
 * afterClose then builds a fresh dialog, loads that hint and shows it. A click that the dialog
 * accepts runs the same handler as continuing does.
 */
#include "game/screens/BlockingHintDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Scene.h"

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
  HintDialog::continueHint();
  // Numbers of 0 and below name no successor, so followingHint stays NO_HINT and the chain ends.
  if (nextHintId > 0) {
    followingHint = nextHintId;
  }
}

void BlockingHintDialog::afterClose() {
  // Reads and clears the note in one step, so closing again cannot open the same hint twice.
  int32_t next = std::exchange(followingHint, NO_HINT);
  // Falls back to the current scene when this dialog no longer knows its own.
  Scene *shownIn = scene != nullptr ? scene : SceneManager::currentScene();
  if (next == NO_HINT || shownIn == nullptr) {
    return;
  }
  // This dialog has left the scene's table: the name builds a new one.
  if (Dialog *following = shownIn->getDialog(DIALOG_NAME, true)) {
    loadHint(following, next);
    shownIn->showDialog(following);
  }
}

bool BlockingHintDialog::onLeftButtonUp(int32_t, int32_t y, uint32_t) {
  if (!takesClickAt(y)) {
    return false;
  }
  onClickContinue(this, nullptr);
  return true;
}
