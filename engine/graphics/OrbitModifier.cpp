/*
 * Places the target at the centre plus the radius times the cosine and sine of an angle in
 * radians. Radius and angle share one elapsed time but have separate durations, and each holds its
 * end value once its own is over. The call after both have ended writes the end position again and
 * finishes.
 */
#include "engine/graphics/OrbitModifier.h"

#include "engine/graphics/GameNode.h"
#include "engine/graphics/Interpolation.h"

#include <cmath>

const TypeRecord OrbitModifier::typeRecord{&PositionModifier::typeRecord};

void OrbitModifier::apply(int32_t elapsedMilliseconds) {
  if (target == nullptr) {
    finish();
    return;
  }
  float radius = static_cast<float>(endRadius);
  if (elapsed < radiusDuration) {
    radius = static_cast<float>(startRadius) +
             static_cast<float>(endRadius - startRadius) *
                 progressOf(elapsed, radiusDuration, false);
  }
  float angle = endAngle;
  if (elapsed < angleDuration) {
    angle = startAngle +
            (endAngle - startAngle) * progressOf(elapsed, angleDuration, false);
  }
  if (moveX) {
    target->setX(startX + truncated(std::cos(angle) * radius));
  }
  if (moveY) {
    target->setY(startY + truncated(std::sin(angle) * radius));
  }
  if (done) {
    finish();
    return;
  }
  elapsed += elapsedMilliseconds;
  done = elapsed >= radiusDuration && elapsed >= angleDuration;
}
