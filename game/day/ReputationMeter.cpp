/*
 * Shows how many angry customers have been counted as frames of a gauge image. Each one raises the
 * stage, restarts the blink and starts a glow over the gauge. Updates then flip the frame step by
 * step until the blink ends, which settles the gauge, puts out the glow and, at the last stage,
 * posts the end of the reputation.
 */
#include "game/day/ReputationMeter.h"

#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameSections.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

const TypeRecord ReputationMeter::typeRecord{&Sprite::typeRecord};

namespace {

constexpr const char *GAUGE_IMAGE = "REPMETER";
constexpr const char *GLOW_IMAGE = "REPMETER_GLOW";

// The glow rises fast, stays, and fades slowly, for as long as the gauge
// blinks.
constexpr int32_t GLOW_LOW_ALPHA = 0;
constexpr int32_t GLOW_HIGH_ALPHA = 255;
constexpr uint32_t GLOW_RISE_MS = 200;
constexpr uint32_t GLOW_FALL_MS = 400;
constexpr uint32_t GLOW_HOLD_HIGH_MS = 700;
constexpr uint32_t GLOW_HOLD_LOW_MS = 0;
constexpr int32_t ENDLESS_CYCLES = 0;

} // namespace

ReputationMeter::ReputationMeter(int32_t x, int32_t y)
    : Sprite(x, y, findLoaded<Surface>(GAUGE_IMAGE, GAME_PICTURES_SECTION)),
      glow(new Sprite(0, 0,
                      findLoaded<Surface>(GLOW_IMAGE, GAME_PICTURES_SECTION))) {
  splitFrames(STAGE_COUNT, false, true);
  glow->setAlpha(GLOW_LOW_ALPHA);
  GameNode::appendChild(this, glow.get());
}

void ReputationMeter::addAngryCustomer() {
  // At the last stage further customers change nothing, so neither the blink nor its closing
  // message is started again.
  if (stage >= LAST_STAGE) {
    return;
  }
  ++stage;
  blinkSteps = BLINK_STEPS;
  // A customer may arrive while the glow still pulses; the old pulse is removed so that two never
  // work on the same alpha.
  GameNode::clearModifiers(glow.get());
  GameNode::addModifier(
      glow.get(),
      new AlphaPulseModifier(GLOW_LOW_ALPHA, GLOW_HIGH_ALPHA, GLOW_RISE_MS,
                             GLOW_FALL_MS, GLOW_HOLD_HIGH_MS, GLOW_HOLD_LOW_MS,
                             ENDLESS_CYCLES));
}

void ReputationMeter::update(int32_t elapsedMilliseconds) {
  if (blinkSteps <= 0) {
    return;
  }
  stepTimer -= elapsedMilliseconds;
  if (stepTimer > 0) {
    return;
  }
  --blinkSteps;
  // The gauge alternates between the new and the previous stage, starting
  // with the new one.
  setFrame(currentFrame == stage ? stage - 1 : stage);
  // Set afresh rather than added to, so a long update makes one flip and not several.
  stepTimer = BLINK_STEP_MILLISECONDS;
  if (blinkSteps == 0) {
    // The flips may stop on the previous stage's frame, so the final one is set outright.
    setFrame(stage);
    GameNode::clearModifiers(glow.get());
    glow->setAlpha(GLOW_LOW_ALPHA);
    if (stage == LAST_STAGE) {
      postMessage(MSG_REPUTATION_END, this);
    }
  }
}
