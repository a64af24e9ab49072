/*
 * Runs the stock of treats through three conditions: ready, carried and empty. A click starts a
 * carry and posts MSG_TREAT_TAKEN; messages then end it, either through useTreat, which spends the
 * treat, or through releaseTreat once both kinds of miss have been noted. Both post
 * MSG_TREAT_RELEASED. The update drops hearts during a carry and runs the reload outside it, so a
 * reload pauses while a treat is carried.
 */
#include "game/restaurant/TreatButton.h"

#include "engine/core/Properties.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/day/NumberUtilities.h"
#include "game/day/OneTimeHint.h"
#include "game/day/PlayEffect.h"
#include "game/day/TreatHearts.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

#include <algorithm>
#include <cmath>

const TypeRecord TreatButton::typeRecord{&GameNode::typeRecord};

namespace {

constexpr const char *BUTTON_IMAGE = "TREAT_BUTTON";
constexpr const char *COUNTER_FONT = "FONT_PRODUCT_COUNTER";
constexpr const char *RELOAD_TIME_NAME = "TREAT_BUTTON_RELOAD_TIME";
constexpr const char *CLICK_SOUND = "SOUND_MOUSECLICK";
constexpr const char *CLICK_SOUND_SECTION = "preloading";

// The count sits on the button's picture.
constexpr int32_t COUNTER_X = 47;
constexpr int32_t COUNTER_Y = 16;
constexpr int32_t OPAQUE_ALPHA = 255;
constexpr int32_t DIMMED_ALPHA = 50;
// An empty button fades out and back in, endlessly.
constexpr int32_t PULSE_LOW_ALPHA = 0;
constexpr uint32_t PULSE_FADE_MS = 1000;
constexpr int32_t ENDLESS_CYCLES = 0;

// Payment, bonus and treat effects.
constexpr size_t HEART_LAYER = 5;
// The time between hearts is this divided by the pointer's last move plus
// one, so a fast pointer leaves a dense trail.
constexpr int32_t HEART_PACE_MS = 500;
// A move longer than this doubles the time gathered toward the next heart.
constexpr int32_t POINTER_JUMP = 10;

// With a time of 0 no reload ever runs, because the timer can't be below it.
int32_t tunedReloadTime() {
  Properties *properties = Properties::instance();
  return properties != nullptr ? properties->getInteger(RELOAD_TIME_NAME) : 0;
}

// The cast holds because the handlers are subscribed only by this class's constructor, for its own
// object.
TreatButton *treatButton(ControllerListener *listener) {
  return static_cast<TreatButton *>(listener);
}

} // namespace

// The timer is initialised from reloadTime, which works because reloadTime is declared before it.
// The parameter treats hides the member, so the body reads the clamped stock through this->treats.
TreatButton::TreatButton(int32_t x, int32_t y, int32_t skillLevel,
                         int32_t treats)
    : skillLevel(skillLevel), reloadTime(tunedReloadTime()),
      reloadTimer(reloadTime), treats(std::max(treats, 0)) {
  button =
      new Button(x, y, findLoaded<Surface>(BUTTON_IMAGE, GAME_PICTURES_SECTION),
                 this, &TreatButton::onButtonClick);
  GameNode::appendChild(this, button.get());
  counterLabel =
      new Label(COUNTER_X, COUNTER_Y, 0, 0,
                findLoaded<BitmapFont>(COUNTER_FONT, GAME_PICTURES_SECTION),
                Label::WRAP_NONE);
  counterLabel->setAnchorKind(Sprite::ANCHOR_CENTER);
  counterLabel->setText(intToWideDecimal(this->treats));
  GameNode::appendChild(button.get(), counterLabel.get());

  if (skillLevel == 0) {
    button->setEnabled(false);
    button->setVisible(false);
  }
  // Setting the timer to 0 starts a reload: a stock of 2 begins one, while a stock of 3 keeps the
  // timer equal to reloadTime and so at rest.
  if (this->treats < FULL_STOCK) {
    reloadTimer = 0;
  }
  if (this->treats == 0) {
    showEmpty();
  }
  subscribe(MSG_TREAT_GIVEN, onTreatGiven);
  subscribe(MSG_TREAT_MISSED_OBJECT, onTreatMissedObject);
  subscribe(MSG_TREAT_MISSED_CUSTOMER, onTreatMissedCustomer);
}

void TreatButton::update(int32_t elapsedMilliseconds) {
  if (taken) {
    trailHearts(elapsedMilliseconds);
  }
  if (skillLevel != 0 && !taken && reloadTimer < reloadTime) {
    reload(elapsedMilliseconds);
  }
}

// The stock needs no correction, as a treat is subtracted only when used. The carry is ended
// before the message goes out, so a listener that calls this again finds nothing to do.
void TreatButton::releaseTreat() {
  if (!taken) {
    return;
  }
  taken = false;
  missedObject = false;
  missedCustomer = false;
  showReady();
  postMessage(MSG_TREAT_RELEASED, this);
}

void TreatButton::useTreat() {
  if (taken) {
    treats -= 1;
    taken = false;
    counterLabel->setText(intToWideDecimal(treats));
    missedObject = false;
    missedCustomer = false;
    // Progress already made is dropped: a reload at 800 of 1000 ms starts again from 0.
    reloadTimer = 0;
    if (treats == 0) {
      showEmpty();
    } else {
      showReady();
    }
  }
  postMessage(MSG_TREAT_RELEASED, this);
}

// ---- Listener side ----

void TreatButton::onButtonClick(void *context, RefCounted *) {
  auto *self = static_cast<TreatButton *>(context);
  // No miss notes are counted yet: they count only while a treat is
  // carried, and every end of a carry clears them.
  self->taken = true;
  // Disabled for the length of the carry, so that a second click can't take another treat;
  // showReady enables it again.
  self->button->setEnabled(false);
  self->counterLabel->setAlpha(DIMMED_ALPHA);
  postMessage(MSG_TREAT_TAKEN, self);
  playEffect(CLICK_SOUND, CLICK_SOUND_SECTION);
}

bool TreatButton::onTreatGiven(ControllerListener *listener,
                               ControllerListener *, std::string) {
  treatButton(listener)->useTreat();
  return false;
}

// A note that comes while no treat is carried (one trailing a gift, say)
// is ignored, or it would put the next treat back at the first miss.
bool TreatButton::onTreatMissedObject(ControllerListener *listener,
                                      ControllerListener *, std::string) {
  TreatButton *self = treatButton(listener);
  if (self->taken) {
    self->missedObject = true;
    // The notes may come in either order; the second one puts the treat back.
    if (self->missedCustomer) {
      self->releaseTreat();
    }
  }
  return false;
}

bool TreatButton::onTreatMissedCustomer(ControllerListener *listener,
                                        ControllerListener *, std::string) {
  TreatButton *self = treatButton(listener);
  if (self->taken) {
    self->missedCustomer = true;
    if (self->missedObject) {
      self->releaseTreat();
    }
  }
  return false;
}

// Adds at most one treat a call and drops the surplus time. With a reload time of 1000, a timer at
// 990 and a frame of 30 ms, the treat comes at 1020 and the next reload starts from 0, not 20.
void TreatButton::reload(int32_t elapsedMilliseconds) {
  reloadTimer += elapsedMilliseconds;
  if (reloadTimer < reloadTime) {
    return;
  }
  GameFlow *flow = GameFlow::instance();
  if (flow != nullptr && isOneTimeHintDue(RELOADED_HINT)) {
    flow->showBlockingHint(RELOADED_HINT);
  }
  treats += 1;
  reloadTimer = reloadTime;
  counterLabel->setText(intToWideDecimal(treats));
  // Takes away the pulse that showEmpty added; it would otherwise go on changing the alpha set
  // next.
  GameNode::clearModifiers(button.get());
  button->setAlpha(OPAQUE_ALPHA);
  showReady();
  // Going from 1 to 2 treats starts the next reload; going from 2 to 3 leaves the timer full,
  // which stops it.
  if (treats < FULL_STOCK) {
    reloadTimer = 0;
  }
}

// ---- Drawn side ----

void TreatButton::trailHearts(int32_t elapsedMilliseconds) {
  GameController *hub = GameController::instance();
  if (hub == nullptr) {
    return;
  }
  const int32_t px = hub->pointerX;
  const int32_t py = hub->pointerY;
  // The straight distance since the last carrying frame, cut to whole pixels: 3 across and 4 down
  // give 5.
  const auto moved =
      static_cast<int32_t>(std::hypot(static_cast<double>(px - lastPointerX),
                                      static_cast<double>(py - lastPointerY)));
  heartTimer += elapsedMilliseconds;
  if (heartTimer > heartInterval) {
    if (GameFlow *flow = GameFlow::instance()) {
      GameNode::appendChild(flow->layers[HEART_LAYER].get(),
                            showTreatHeartBig(px, py).get());
    }
    // A still pointer gives 500 ms, a move of 5 gives 500 / 6 = 83 and a move of 50 gives 9. The
    // plus one avoids a division by zero. The pace changes only when a heart is due.
    heartInterval = HEART_PACE_MS / (moved + 1);
    heartTimer = 0;
  }
  // Has no effect in a frame that has just set the timer to 0; otherwise 40 ms gathered become 80.
  if (moved > POINTER_JUMP) {
    heartTimer *= 2;
  }
  lastPointerX = px;
  lastPointerY = py;
}

void TreatButton::showReady() {
  button->setEnabled(true);
  counterLabel->setAlpha(OPAQUE_ALPHA);
}

// Each call adds a pulse, and reload is what clears it when a treat arrives.
void TreatButton::showEmpty() {
  button->setEnabled(false);
  GameNode::addModifier(button.get(),
                        new AlphaPulseModifier(PULSE_LOW_ALPHA, OPAQUE_ALPHA,
                                               PULSE_FADE_MS, PULSE_FADE_MS, 0,
                                               0, ENDLESS_CYCLES));
  counterLabel->setAlpha(DIMMED_ALPHA);
}
