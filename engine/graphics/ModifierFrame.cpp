/*
 * Steps a sprite through its frames by saving elapsed milliseconds in a clock and spending one
 * delay per frame. A call's own time is added after the stepping, so it counts from the next call
 * on. Each arrival at the last frame uses up one loop, and the finish waits until a further delay
 * has passed.
 */
#include "engine/graphics/ModifierFrame.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/graphics/Sprite.h"

const TypeRecord ModifierFrame::typeRecord{&Modifier::typeRecord};

static const ClassRegistration registration("ModifierFrame",
                                            createDescribed<ModifierFrame>);

ModifierFrame::ModifierFrame(Abstract *description) {
  Node &node = asNode(description);
  if (node.contains("loopcount")) {
    loopCount = node.findValue("loopcount").toInt();
  }
  if (node.contains("delay")) {
    delay = node.findValue("delay").toInt();
  }
}

void ModifierFrame::apply(int32_t elapsedMilliseconds) {
  Sprite *sprite = targetSprite();
  if (sprite == nullptr) {
    finish();
    return;
  }
  if (clock < delay) {
    clock += elapsedMilliseconds;
    return;
  }
  while (clock >= delay && !isFinished()) {
    if (atLastFrame &&
        (loopCount == 0 || sprite->wrapStyle == Sprite::WRAP_ONCE)) {
      finish();
      break;
    }
    clock -= delay;
    sprite->nextFrame();
    // With the default count of -1 atLastFrame stays false, so even a WRAP_ONCE sprite does not
    // finish.
    if (loopCount >= 0) {
      int32_t last = sprite->reverse == 0 ? sprite->getFrameCount() - 1 : 0;
      atLastFrame = sprite->getCurrentFrame() == last;
      if (atLastFrame && loopCount != 0) {
        --loopCount;
      }
    }
    // A delay that takes no time would never let the clock fall below it:
    // such an animation steps one frame per call.
    if (delay <= 0) {
      break;
    }
  }
  clock += elapsedMilliseconds;
}
