/*
 * Runs one countdown at a time, for baking or for burning, with a single remaining time shared by
 * both. Starting a phase sets its flag and clears the other; updates then count down and post one
 * message when the time runs out. After that the timer idles until another phase is started.
 */
#include "game/day/OvenTimer.h"

#include "engine/graphics/GameNode.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameSections.h"
#include "game/day/PlayEffect.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

const TypeRecord OvenTimer::typeRecord{&Sprite::typeRecord};

namespace {
constexpr const char *BACK_IMAGE = "OVEN_TIMER_BACK";
constexpr const char *FRONT_IMAGE = "OVEN_TIMER_FRONT";
constexpr const char *ALERT_SOUND = "SOUND_OVEN_READY_ALERT";
// The first alert of a burn phase sounds in its first update.
constexpr int32_t FIRST_ALERT_CLOCK =
    OvenTimer::ALERT_INTERVAL_MILLISECONDS - 1;
} // namespace

OvenTimer::OvenTimer(int32_t x, int32_t y)
    : Sprite(x, y, findLoaded<Surface>(BACK_IMAGE, GAME_PICTURES_SECTION)),
      front(new Sprite(
          0, 0, findLoaded<Surface>(FRONT_IMAGE, GAME_PICTURES_SECTION))) {
  GameNode::appendChild(this, front.get());
  front->setVisible(false);
}

OvenTimer::~OvenTimer() { front->setRemoveRequested(true); }

void OvenTimer::startBaking(int32_t durationMilliseconds) {
  bakeDuration = durationMilliseconds;
  remaining = durationMilliseconds;
  baking = true;
  burning = false;
  front->setVisible(true);
}

void OvenTimer::startBurnCountdown(int32_t durationMilliseconds) {
  burnDuration = durationMilliseconds;
  remaining = durationMilliseconds;
  baking = false;
  burning = true;
  alertTimer = FIRST_ALERT_CLOCK;
  front->setVisible(false);
}

void OvenTimer::stop() {
  baking = false;
  burning = false;
  remaining = 0;
  alertTimer = 0;
  front->setVisible(false);
}

void OvenTimer::update(int32_t elapsedMilliseconds) {
  // A stopped or expired timer leaves here, which keeps the end message from being posted again on
  // later updates.
  if (remaining <= 0) {
    return;
  }
  remaining -= elapsedMilliseconds;
  if (burning) {
    // The clock starts at 999, so a first step of 16 ms makes 1015 and sounds the alert. It then
    // restarts from 0 and drops the excess.
    alertTimer += elapsedMilliseconds;
    if (alertTimer > ALERT_INTERVAL_MILLISECONDS) {
      playEffect(ALERT_SOUND);
      alertTimer = 0;
    }
  }
  if (remaining <= 0) {
    // The phase flags stay: the oven that hears the message moves on.
    postMessage(burning ? MSG_OVEN_BURNED : MSG_OVEN_BAKED, this);
    remaining = 0;
    alertTimer = 0;
  }
  if (!burning) {
    clipBar();
  }
}

void OvenTimer::clipBar() {
  // With 3000 of 12000 ms left the fraction is 0.25, and a bar 40 wide shows 10. The clip uses
  // absolute coordinates, so it is worked out again on each baking update.
  float fraction = remaining > 0 ? static_cast<float>(remaining) /
                                       static_cast<float>(bakeDuration)
                                 : 0.0f;
  front->setClipRect(
      GameNode::absoluteX(this), GameNode::absoluteY(this),
      static_cast<int32_t>(static_cast<float>(front->getWidth()) * fraction),
      getHeight() + 1);
}
