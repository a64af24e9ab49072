/*
 * Plays a there-and-back movement as a small state machine driven by apply. moveAlongLeg draws a
 * running leg until its time is used up and done is set; the next call goes to endLeg, which puts
 * the target exactly on the end point, counts the leg and starts the next one or waits.
 */
#include "game/day/EasedMoveModifier.h"

#include "engine/graphics/GameNode.h"
#include "engine/graphics/Interpolation.h"

const TypeRecord EasedMoveModifier::typeRecord{&PositionModifier::typeRecord};

void EasedMoveModifier::startLeg(bool goingOut) {
  outward = goingOut;
  done = false;
  legCounted = false;
}

void EasedMoveModifier::endLeg(int32_t elapsedMilliseconds) {
  if (moveX) {
    target->setX(outward ? x1 : startX);
  }
  if (moveY) {
    target->setY(outward ? y1 : startY);
  }
  if (!legCounted) {
    legCounted = true;
    // Out and back count as two legs: a count of 2 ends at the start point without a last pause, a
    // count of 3 at the far point.
    if (legsLeft > 0) {
      --legsLeft;
    }
    // A count of 0 ends with its first leg rather than running for ever.
    if (legsLeft == 0) {
      finish();
      return;
    }
  }
  if (outward) {
    startLeg(false);
    return;
  }
  legClock += elapsedMilliseconds;
  if (legClock >= pause) {
    legClock = 0;
    startLeg(true);
  }
}

void EasedMoveModifier::moveAlongLeg(int32_t elapsedMilliseconds) {
  // The clock is read before this call's time is added, so a leg's first call draws its starting
  // point.
  const float s = progressOf(legClock, legDuration, smooth);
  const float fromX = static_cast<float>(outward ? startX : x1);
  const float fromY = static_cast<float>(outward ? startY : y1);
  const float toX = static_cast<float>(outward ? x1 : startX);
  const float toY = static_cast<float>(outward ? y1 : startY);
  currentX = fromX + (toX - fromX) * s;
  currentY = fromY + (toY - fromY) * s;
  if (moveX) {
    target->setX(truncated(currentX));
  }
  if (moveY) {
    target->setY(truncated(currentY));
  }
  legClock += elapsedMilliseconds;
  if (legClock >= legDuration) {
    done = true;
    legClock = 0;
  }
}

void EasedMoveModifier::apply(int32_t elapsedMilliseconds) {
  if (target == nullptr) {
    finish();
    return;
  }
  if (legDuration <= 0) {
    done = true;
  }
  if (done) {
    endLeg(elapsedMilliseconds);
  } else {
    moveAlongLeg(elapsedMilliseconds);
  }
}
