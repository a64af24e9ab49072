/*
 * Interpolates the position from the time elapsed before this call, then adds the new time.
 * Running out of time only sets done; the next call writes the end point and finishes.
 */
#include "engine/graphics/MoveModifier.h"

#include "engine/graphics/GameNode.h"
#include "engine/graphics/Interpolation.h"

const TypeRecord MoveModifier::typeRecord{&PositionModifier::typeRecord};

void MoveModifier::apply(int32_t elapsedMilliseconds) {
  if (target == nullptr) {
    finish();
    return;
  }
  // A duration of zero or less jumps to the end point and never reaches progressOf.
  if (duration <= 0) {
    done = true;
  }
  if (done) {
    finish();
    if (moveX) {
      target->setX(endX);
    }
    if (moveY) {
      target->setY(endY);
    }
    return;
  }
  float t = progressOf(elapsed, duration, smooth);
  currentX = static_cast<float>(startX) + static_cast<float>(endX - startX) * t;
  currentY = static_cast<float>(startY) + static_cast<float>(endY - startY) * t;
  if (moveX) {
    target->setX(truncated(currentX));
  }
  if (moveY) {
    target->setY(truncated(currentY));
  }
  elapsed += elapsedMilliseconds;
  if (elapsed >= duration) {
    done = true;
    elapsed = duration;
  }
}
