/*
 * Moves a person each frame: a placed walker steps first, the sprite takes over its position, and
 * the animation then advances by distance or by time.
 */
#include "game/restaurant/Person.h"

#include "engine/core/Node.h"
#include "engine/core/Value.h"

const TypeRecord Person::typeRecord{&AnimatedSprite::typeRecord};

namespace {
constexpr const char *SPEED_NAME = "walk_speed";
}

// speed copies normalSpeed, so normalSpeed must stay declared before it.
Person::Person(Abstract *description)
    : AnimatedSprite(false),
      normalSpeed(static_cast<float>(
          asNode(description).findValue(SPEED_NAME).toInt())),
      speed(normalSpeed) {}

void Person::update(int32_t elapsedMilliseconds) {
  float distance = unplacedDistance();
  if (walker.placed) {
    distance = walker.step(elapsedMilliseconds, speed);
    GameNode::setX(walker.x);
    setY(walker.y);
  }
  if (followsDistance) {
    advanceByDistance(distance);
  } else {
    advanceFrame(elapsedMilliseconds);
  }
}
