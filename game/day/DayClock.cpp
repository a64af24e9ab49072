/*
 * Turns the milliseconds handed to update into the clock's picture and the end of the shift. The
 * constructor leaves the clock suspended, two message handlers start and stop it, and update adds
 * up elapsed, calls refresh about once a second and posts the shift's end. refresh works from
 * elapsed and shiftDuration alone, so it can be called at any moment once the hand and the plate
 * exist.
 */
#include "game/day/DayClock.h"

#include "engine/core/Properties.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/day/OneTimeHint.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

#include <algorithm>

const TypeRecord DayClock::typeRecord{&Sprite::typeRecord};

namespace {

constexpr const char *FACE_IMAGE = "CLOCK_MAIN";
constexpr const char *PLATE_IMAGE = "CLOCK_PLATE";
constexpr const char *HAND_IMAGE = "CLOCK_HAND";
constexpr const char *HAND_X_NAME = "CLOCK_HAND_X";
constexpr const char *HAND_Y_NAME = "CLOCK_HAND_Y";

// The plate's place on the face.
constexpr int32_t PLATE_X = 6;
constexpr int32_t PLATE_Y = -19;
// The hand's pictures turn about this point, which is also where it is
// placed.
constexpr float HAND_PIVOT_X = 3.0f;
constexpr float HAND_PIVOT_Y = 5.0f;
constexpr int32_t OPAQUE_ALPHA = 255;

int32_t tunedInteger(const char *name) {
  Properties *properties = Properties::instance();
  return properties != nullptr ? properties->getInteger(name) : 0;
}

// The handlers receive the ControllerListener part of the clock, which need not lie at the
// object's start, since Sprite is the first base. The static cast corrects the pointer and holds
// only for handlers that a DayClock subscribed for itself.
DayClock *dayClock(ControllerListener *listener) {
  return static_cast<DayClock *>(listener);
}

} // namespace

DayClock::DayClock(int32_t x, int32_t y, int32_t shiftDuration)
    : Sprite(x, y, findLoaded<Surface>(FACE_IMAGE, GAME_PICTURES_SECTION)),
      shiftDuration(shiftDuration), handX(tunedInteger(HAND_X_NAME)),
      handY(tunedInteger(HAND_Y_NAME)) {
  setAnchorKind(ANCHOR_LEFT);
  subscribe(MSG_START_DAY, onStartDay);
  subscribe(MSG_SUSPEND_CLOCK, onSuspend);

  plate = new Sprite(PLATE_X, PLATE_Y,
                     findLoaded<Surface>(PLATE_IMAGE, GAME_PICTURES_SECTION));
  plate->setAlpha(0);
  GameNode::appendChild(this, plate.get());

  hand = new Sprite(handX, handY,
                    findLoaded<Surface>(HAND_IMAGE, GAME_PICTURES_SECTION));
  hand->splitFrames(HAND_FRAMES, false, true);
  hand->setAnchorPoint(HAND_PIVOT_X, HAND_PIVOT_Y);
  hand->pivotKind = ANCHOR_CUSTOM;
  hand->pivotOffsetX = HAND_PIVOT_X;
  hand->pivotOffsetY = HAND_PIVOT_Y;
  hand->smoothRotateScale = true;
  GameNode::appendChild(this, hand.get());

  suspended = true;
  refresh();
}

void DayClock::update(int32_t elapsedMilliseconds) {
  // With NO_SHIFT_TIME nothing is counted, so neither the late-shift hint nor MSG_SHIFT_OVER can
  // come from here.
  if (shiftDuration < 0) {
    return;
  }
  elapsed += elapsedMilliseconds;
  if (elapsed >= lastRefresh + REFRESH_INTERVAL_MILLISECONDS) {
    lastRefresh = elapsed;
    refresh();
  }
  if (!hintShown && static_cast<float>(elapsed) >
                        LATE_SHIFT_SHARE * static_cast<float>(shiftDuration)) {
    GameFlow *flow = GameFlow::instance();
    if (flow != nullptr && isOneTimeHintDue(LATE_SHIFT_HINT)) {
      flow->showBlockingHint(LATE_SHIFT_HINT);
    }
    // Set whether or not the hint was due, so the question is put once per clock: for a shift of
    // 60,000 ms it comes just after 54,000 ms.
    hintShown = true;
  }
  if (elapsed >= shiftDuration) {
    refresh();
    suspended = true;
    postMessage(MSG_SHIFT_OVER, this);
  }
}

void DayClock::refresh() {
  // A shift without length is over from its start: it shows the ended
  // clock rather than a share of nothing. Times set from outside may lie
  // beyond the shift; they show its start or its end.
  float ratio = shiftDuration == 0 ? 1.0f
                                   : static_cast<float>(elapsed) /
                                         static_cast<float>(shiftDuration);
  ratio = std::clamp(ratio, 0.0f, 1.0f);
  // Three quarters of a shift give 0.75 * 24 = frame 18 and a plate alpha of 191. A full shift
  // gives 24, which the modulo turns back into frame 0, because the frames run from 0 to 23.
  hand->setFrame(static_cast<int32_t>(ratio * HAND_FRAMES) % HAND_FRAMES);
  plate->setAlpha(static_cast<int32_t>(ratio * OPAQUE_ALPHA));
}

// ---- Listener side ----

bool DayClock::onStartDay(ControllerListener *listener, ControllerListener *,
                          std::string) {
  dayClock(listener)->suspended = false;
  return false;
}

bool DayClock::onSuspend(ControllerListener *listener, ControllerListener *,
                         std::string) {
  dayClock(listener)->suspended = true;
  return false;
}
