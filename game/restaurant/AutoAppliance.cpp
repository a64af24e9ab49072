/*
 * Runs an oven that bakes batches for the jars, as a small state machine over the inherited state
 * word. A click on an idle oven queues a bake when a jar runs low; the oven's timer then reports
 * the batch baked, and later burned if nobody fetched it. setOvenState ties each state to its
 * animation, timer phase and exclamation mark, so state changes should go through it. Between
 * those events, update winds the animation on, pulses the glow under the pointer and lets a burned
 * oven smoke. updateGraphic has to run before the first state change, since setAnimation ignores
 * an index that has not been added.
 */
#include "game/restaurant/AutoAppliance.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/MoveModifier.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/EffectSupport.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/day/OneTimeHint.h"
#include "game/day/OvenTimer.h"
#include "game/day/PlayEffect.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/FillJarTask.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/Product.h"
#include "game/restaurant/WorkerTaskManager.h"

const TypeRecord AutoAppliance::typeRecord{&Appliance::typeRecord};

namespace {
const ClassRegistration registration(AutoAppliance::CLASS_NAME,
                                     createDescribed<AutoAppliance>,
                                     &AutoAppliance::typeRecord);

constexpr const char *FIRST_RECEIVER_KEY = "appliance_togiveto1";
constexpr const char *SECOND_RECEIVER_KEY = "appliance_togiveto2";
constexpr const char *QUANTITY_KEY = "quantityinabatch";
constexpr const char *TIMER_X = "oven_timer_offset_x";
constexpr const char *TIMER_Y = "oven_timer_offset_y";
constexpr const char *MARK_X = "oven_exclamation_offset_x";
constexpr const char *MARK_Y = "oven_exclamation_offset_y";
constexpr const char *BURN_TIME = "PRODUCTS_BURN_TIME";

// The jars the oven's own stock test looks at, whatever it gives to.
constexpr const char *COOKIE_JAR = "COOKYJAR";
constexpr const char *COOKIES = "COOKIES";
constexpr const char *PIE_JAR = "PIESJAR";
constexpr const char *PIE = "PIE";

constexpr const char *WORKING_PICTURE = "OVEN_WORKING";
constexpr const char *READY_PICTURE = "OVEN_READY";
constexpr const char *BURNED_PICTURE = "OVEN_BURNED";
constexpr const char *GLOW_PICTURE = "OVEN_GLOW";
constexpr const char *SMOKE_PICTURE = "SMOKE_PUFF";
constexpr const char *BURN_SOUND = "SOUND_OVEN_BURNS";

// The animations, in the order of their indices.
struct Look {
  int32_t frames;
  int32_t framesPerSecond;
};
// The rate sets how long a frame stays: 2 per second gives 500 ms, 4 per second gives 250 ms, so
// the burned strip of four frames loops once a second. The idle strip is shown with 0 repeats and
// stands still whatever its rate.
constexpr Look IDLE_LOOK{1, 25};
constexpr Look WORKING_LOOK{2, 2};
constexpr Look READY_LOOK{2, 2};
constexpr Look BURNED_LOOK{4, 4};
constexpr int32_t IDLE_ANIMATION = 0;
constexpr int32_t WORKING_ANIMATION = 1;
constexpr int32_t READY_ANIMATION = 2;
constexpr int32_t BURNED_ANIMATION = 3;

// The glow pulses while the pointer rests on an oven that could bake.
constexpr int32_t UNLIT = 0;
constexpr int32_t LIT = 255;
// One full pulse takes 500 + 200 + 500 + 0 = 1200 ms.
constexpr uint32_t GLOW_RISE_MS = 500;
constexpr uint32_t GLOW_FALL_MS = 500;
constexpr uint32_t GLOW_HOLD_LIT_MS = 200;
constexpr uint32_t GLOW_HOLD_UNLIT_MS = 0;
constexpr int32_t ENDLESS_PULSE = -1;

// A smoke puff rises from a random point over the oven's pots, drifting
// right, fading in and then slowly out.
constexpr uint32_t SMOKE_SPREAD = 40;
constexpr int32_t SMOKE_LEFTMOST = -20;
constexpr int32_t SMOKE_START_Y = -35;
constexpr int32_t SMOKE_DRIFT_X = 14;
constexpr int32_t SMOKE_END_Y = -160;
constexpr int32_t SMOKE_LIFE_MS = 6000;
// The two fades add up to 400 + 5600 = 6000 ms, the length of the move. Change one of the three
// and the puff is removed before its fade ends or lingers after it.
constexpr int32_t SMOKE_FADE_IN_MS = 400;
constexpr int32_t SMOKE_FADE_OUT_MS = 5600;
constexpr int32_t SMOKE_LAST_ALPHA = 30;

constexpr int32_t BAKED_HINT = 107;

int32_t tuningNumber(const char *name) {
  Properties *properties = Properties::instance();
  // Without properties the tuning numbers are 0, which puts the timer and the mark at the oven's
  // origin and makes the burn time 0.
  return properties != nullptr ? properties->getInteger(name) : 0;
}

Surface *picture(const std::string &name) {
  return findLoaded<Surface>(name, GAME_PICTURES_SECTION);
}

bool runsLow(const Kitchen &kitchen, const char *jarName,
             const char *productName) {
  const Appliance *jar = kitchen.findApplianceByName(jarName);
  const Product *product =
      jar != nullptr ? jar->findProduct(productName) : nullptr;
  // A jar the restaurant lacks, or one that does not hold the product today, does not count as
  // low, so it cannot ask for a bake. Stock exactly at LOW_STOCK is still enough.
  return product != nullptr && product->stock < AutoAppliance::LOW_STOCK;
}
} // namespace

AutoAppliance::AutoAppliance(Abstract *description)
    : Appliance(description),
      quantityInABatch(asNode(description).findValue(QUANTITY_KEY).toInt()),
      giveTo1(asNode(description).findValue(FIRST_RECEIVER_KEY).toString()),
      giveTo2(asNode(description).findValue(SECOND_RECEIVER_KEY).toString()),
      timer(new OvenTimer(tuningNumber(TIMER_X), tuningNumber(TIMER_Y))) {
  GameNode::appendChild(this, timer.get());
  mark.create(ExclamationMark::OVEN);
  mark.attach(this, tuningNumber(MARK_X), tuningNumber(MARK_Y));
  subscribe(MSG_CLICK, ignoreClick);
  subscribe(MSG_OVEN_BURNED, onBurned);
  subscribe(MSG_OVEN_BAKED, onBaked);
}

// Dropping the oven's own reference would not take away a timer that something else still holds,
// so its removal is requested as well.
AutoAppliance::~AutoAppliance() { timer->setRemoveRequested(true); }

// The look and the timer phase of each state.
void AutoAppliance::setOvenState(int32_t ovenState) {
  // The state is stored before the switch, so a value without a case is kept but leaves animation,
  // timer and mark as they were.
  state = ovenState;
  switch (ovenState) {
  case IDLE:
    setAnimation(IDLE_ANIMATION, 0, false);
    timer->stop();
    mark.setState(ExclamationMark::HIDDEN, ExclamationMark::DEFAULT_DURATION);
    break;
  case BAKING:
    setAnimation(WORKING_ANIMATION, ENDLESS, false);
    timer->startBaking(productionTime);
    mark.setState(ExclamationMark::HIDDEN, ExclamationMark::DEFAULT_DURATION);
    break;
  case READY:
  case BEING_EMPTIED: {
    const int32_t burnTime = tuningNumber(BURN_TIME);
    // Going from READY to BEING_EMPTIED does not restart the animation, since setAnimation returns
    // early for the index already shown. The countdown and the blinking, however, are started
    // again with the full burn time.
    setAnimation(READY_ANIMATION, ENDLESS, false);
    timer->startBurnCountdown(burnTime);
    mark.setState(ExclamationMark::BLINKING, burnTime);
    break;
  }
  case BURNED:
    playEffect(BURN_SOUND);
    setAnimation(BURNED_ANIMATION, ENDLESS, false);
    mark.setState(ExclamationMark::SHOWN, ExclamationMark::DEFAULT_DURATION);
    // Every burned batch smokes from its first frame.
    smokeCountdown = 0;
    break;
  default:
    break;
  }
}

bool AutoAppliance::onClick() {
  playClickSound();
  WorkerTaskManager *manager = WorkerTaskManager::instance();
  switch (state) {
  case IDLE:
    // An idle oven bakes only on demand: with both jars stocked the click just makes its sound.
    if (manager != nullptr && jarRunsLow()) {
      manager->queueBake(this);
    }
    break;
  case READY:
    if (manager != nullptr) {
      manager->queueFillJars(this, giveTo1, giveTo2, FillJarTask::ALL_PRODUCTS);
    }
    // A batch sent to the jars no longer burns while it waits for the
    // worker, whether or not the errand could be queued.
    inUse = false;
    timer->stop();
    break;
  case BURNED:
    inUse = false;
    // A burned batch is cleared at once by the click, with no errand for the worker and nothing
    // added to the jars. Going IDLE also stops the timer and hides the mark.
    setOvenState(IDLE);
    break;
  default:
    break;
  }
  return false;
}

bool AutoAppliance::jarRunsLow() {
  const Kitchen *kitchen = Kitchen::instance();
  return kitchen != nullptr && (runsLow(*kitchen, COOKIE_JAR, COOKIES) ||
                                runsLow(*kitchen, PIE_JAR, PIE));
}

// Drawn side.

void AutoAppliance::updateGraphic() {
  // The order of these four calls must match the animation indices from IDLE_ANIMATION to
  // BURNED_ANIMATION, as the table numbers its entries by insertion.
  addAnimation(picture(graphic), IDLE_LOOK.frames, IDLE_LOOK.framesPerSecond,
               false);
  addAnimation(picture(WORKING_PICTURE), WORKING_LOOK.frames,
               WORKING_LOOK.framesPerSecond, false);
  addAnimation(picture(READY_PICTURE), READY_LOOK.frames,
               READY_LOOK.framesPerSecond, false);
  addAnimation(picture(BURNED_PICTURE), BURNED_LOOK.frames,
               BURNED_LOOK.framesPerSecond, false);
  state = IDLE;
  // This takes effect although the index is 0, because a new sprite starts at NO_ANIMATION and not
  // at animation 0.
  setAnimation(IDLE_ANIMATION, 0, false);
  mark.setState(ExclamationMark::HIDDEN, ExclamationMark::DEFAULT_DURATION);
  timer->stop();
  glowSprite = new Sprite(0, 0, picture(GLOW_PICTURE));
  glowSprite->setAlpha(UNLIT);
  glowSprite->setAnchorKind(Sprite::ANCHOR_BOTTOM);
  GameNode::appendChild(this, glowSprite.get());
}

void AutoAppliance::update(int32_t elapsedMilliseconds) {
  // Kept for smokePuff, which takes no argument and counts its interval down by this time.
  lastElapsed = elapsedMilliseconds;
  // Called directly, so the oven animates by time whatever followsDistance says.
  advanceFrame(elapsedMilliseconds);
  GameController *hub = GameController::instance();
  const bool over =
      hub != nullptr && containsPoint(hub->pointerX, hub->pointerY);
  if (over && jarRunsLow()) {
    // A burned oven makes no smoke while its glow is already on.
    if (glowing) {
      return;
    }
    startGlow();
  } else if (glowing) {
    stopGlow();
  }
  if (state == BURNED) {
    smokePuff();
  }
}

void AutoAppliance::startGlow() {
  // Set even when there is no sprite, so that update takes the glow as on and does not call this
  // again each frame.
  glowing = true;
  if (!glowSprite) {
    return;
  }
  // An older pulse must go first, or two modifiers would drive the same alpha.
  GameNode::clearModifiers(glowSprite.get());
  GameNode::addModifier(glowSprite.get(),
                        new AlphaPulseModifier(UNLIT, LIT, GLOW_RISE_MS,
                                               GLOW_FALL_MS, GLOW_HOLD_LIT_MS,
                                               GLOW_HOLD_UNLIT_MS,
                                               ENDLESS_PULSE));
}

void AutoAppliance::stopGlow() {
  glowing = false;
  if (!glowSprite) {
    return;
  }
  GameNode::clearModifiers(glowSprite.get());
  // Clearing the modifiers leaves the alpha wherever the pulse had brought it, so the sprite is
  // put out by hand.
  glowSprite->setAlpha(UNLIT);
}

void AutoAppliance::smokePuff() {
  smokeCountdown -= lastElapsed;
  if (smokeCountdown > 0) {
    return;
  }
  // The overshoot is dropped: with 10 ms left and a frame of 16 ms, the next puff still comes a
  // whole interval later. A long frame therefore gives one puff and not several.
  smokeCountdown = SMOKE_INTERVAL_MILLISECONDS;
  // A draw of 0 starts the puff at x = -20 and a draw of 25 at x = 5, from where it drifts to 19.
  const int32_t x =
      static_cast<int32_t>(randomDraw(SMOKE_SPREAD)) + SMOKE_LEFTMOST;
  auto *puff = new Sprite(x, SMOKE_START_Y, picture(SMOKE_PICTURE));
  puff->setAnchorKind(Sprite::ANCHOR_CENTER);
  GameNode::appendChild(this, puff);
  // The move does not block, so it runs alongside the fades and takes the puff off the oven when
  // it ends. The first fade does block, which holds the second back until the puff is fully lit.
  chainModifier(puff,
                new MoveModifier(x, SMOKE_START_Y, x + SMOKE_DRIFT_X,
                                 SMOKE_END_Y, SMOKE_LIFE_MS, false),
                Modifier::REMOVE_TARGET_WHEN_FINISHED);
  chainModifier(puff, new AlphaFadeModifier(UNLIT, LIT, SMOKE_FADE_IN_MS),
                Modifier::BLOCKING);
  chainModifier(
      puff, new AlphaFadeModifier(LIT, SMOKE_LAST_ALPHA, SMOKE_FADE_OUT_MS));
}

// Listener side.

bool AutoAppliance::answers(const ControllerListener *sender,
                            const std::string &senderName) const {
  if (sender == nullptr) {
    // A timer destroyed before its message arrived leaves only its name.
    return senderName != OvenTimer::NAME;
  }
  // Ovens subscribe to the same messages, so a timer's message reaches them all and must count
  // only for the oven that owns that timer. A sender of another kind is not tied to one oven and
  // is accepted.
  if (!isKindOf(sender->getTypeRecord(), &OvenTimer::typeRecord)) {
    return true;
  }
  return sender == static_cast<const ControllerListener *>(timer.get());
}

bool AutoAppliance::ignoreClick(ControllerListener *, ControllerListener *,
                                std::string) {
  return false;
}

bool AutoAppliance::onBaked(ControllerListener *listener,
                            ControllerListener *sender,
                            std::string senderName) {
  auto *oven = static_cast<AutoAppliance *>(listener);
  if (!oven->answers(sender, senderName)) {
    return false;
  }
  // READY starts the burn countdown on the same timer, so a batch nobody fetches leads on to
  // onBurned. The state changes before the hint, which therefore appears over an oven already
  // shown as ready.
  oven->setOvenState(READY);
  GameFlow *flow = GameFlow::instance();
  if (flow != nullptr && isOneTimeHintDue(BAKED_HINT)) {
    flow->showBlockingHint(BAKED_HINT);
  }
  return false;
}

bool AutoAppliance::onBurned(ControllerListener *listener,
                             ControllerListener *sender,
                             std::string senderName) {
  auto *oven = static_cast<AutoAppliance *>(listener);
  if (!oven->answers(sender, senderName)) {
    return false;
  }
  oven->setOvenState(BURNED);
  // Entering BURNED does not stop the timer, as entering IDLE does, so it is stopped here.
  oven->timer->stop();
  if (RestaurantState *restaurant = RestaurantState::instance()) {
    // Counted here and not in setOvenState, so only a burn reported by message adds to the total.
    ++restaurant->counters.ovensBurned;
  }
  return false;
}
