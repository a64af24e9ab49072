/*
 * Sets the target's visibility in a single apply, whatever the elapsed time; finish() comes before
 * the null check, so a modifier without a target still ends.
 */
#include "engine/graphics/VisibilityModifier.h"

#include "engine/graphics/GameNode.h"

const TypeRecord VisibilityModifier::typeRecord{&Modifier::typeRecord};

void VisibilityModifier::apply(int32_t elapsedMilliseconds) {
  (void)elapsedMilliseconds;
  finish();
  if (target == nullptr) {
    return;
  }
  if (kind == HIDE) {
    target->setVisible(false);
  } else if (kind == SHOW) {
    target->setVisible(true);
  } else {
    target->setVisible(!target->isVisible());
  }
}
