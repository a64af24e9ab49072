/*
 * Tests one condition per apply and leaves the countdown untouched while something is watched; a
 * countdown of 30 in steps of 16 ends on the second step.
 */
#include "engine/graphics/WaitModifier.h"

const TypeRecord WaitModifier::typeRecord{&Modifier::typeRecord};

void WaitModifier::apply(int32_t elapsedMilliseconds) {
  bool done = false;
  if (watchedNode) {
    done = watchedNode->getModifiers().empty();
  } else if (watchedModifier) {
    done = watchedModifier->isFinished();
  } else {
    countdown -= elapsedMilliseconds;
    done = countdown <= 0;
  }
  if (done) {
    finish();
  }
}
