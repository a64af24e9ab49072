/*
 * Runs the soup stove as a cycle of three states on one timer: cooking, needing a stir, and messy.
 * Each update adds the elapsed time and moves the stove on when the current state's limit is
 * reached, while a click only queues a task for the worker. setSoupState is the one place here
 * that changes the state, and it brings timer, mark, buttons, pictures and animation into line
 * with it. A messy stove has no time limit and stays so until setSoupState is called from outside.
 */
#include "game/restaurant/AlwaysReadyAppliance.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/ModifierFrame.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/EffectSupport.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/day/OneTimeHint.h"
#include "game/day/PlayEffect.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/Trays.h"
#include "game/restaurant/WorkerTaskManager.h"

const TypeRecord AlwaysReadyAppliance::typeRecord{&Appliance::typeRecord};

namespace {
const ClassRegistration registration(AlwaysReadyAppliance::CLASS_NAME,
                                     createDescribed<AlwaysReadyAppliance>,
                                     &AlwaysReadyAppliance::typeRecord);

constexpr const char *STIR_NEEDED_KEY = "stir_needed_time";
constexpr const char *GETS_MESSY_KEY = "gets_messy_time";
constexpr const char *MARK_X_PROPERTY = "soup_exclamation_offset_x";
constexpr const char *MARK_Y_PROPERTY = "soup_exclamation_offset_y";
// The mark stands over the game's other pictures, at a point of the screen.
constexpr size_t MARK_LAYER = 4;

constexpr const char *TOMATO = "TOMATO";
constexpr const char *PUMPKIN = "PUMPKIN";
constexpr const char *MESS_SUFFIX = "_MESS";
constexpr const char *MESSY_SUFFIX = "_MESSY";

constexpr const char *SMOKE_PICTURE = "SMOKE_TRAILS";
constexpr int32_t SMOKE_FRAMES = 4;
constexpr int32_t SMOKE_FRAME_DELAY = 400;
constexpr int32_t TOMATO_SMOKE_X = -35;
constexpr int32_t PUMPKIN_SMOKE_X = 1;
constexpr int32_t SMOKE_Y = -154;

constexpr int32_t FRAMES_PER_SECOND = 25;
constexpr int32_t COOKING_ANIMATION = 0;
constexpr int32_t MESSY_ANIMATION = 1;

constexpr const char *STIR_ALERT_SOUND = "SOUND_STIR_SOUP_ALERT";
constexpr const char *DIRTY_SOUND = "SOUND_STOVE_DIRTY";
constexpr int32_t STIR_HINT = 108;
constexpr int32_t MESS_HINT = 109;

Surface *picture(const std::string &name) {
  return findLoaded<Surface>(name, GAME_PICTURES_SECTION);
}

// Without loaded properties the offsets are 0, which puts the mark at its layer's origin.
int32_t property(const char *name) {
  Properties *properties = Properties::instance();
  return properties != nullptr ? properties->getInteger(name) : 0;
}
} // namespace

AlwaysReadyAppliance::AlwaysReadyAppliance(Abstract *description)
    : Appliance(description) {
  // The base constructor has run by now, so the products can be asked for; a pot the stove lacks
  // leaves its smoke pointer null.
  if (hasProduct(TOMATO)) {
    tomatoSmoke = makeSmoke(TOMATO_SMOKE_X, SMOKE_Y);
  }
  if (hasProduct(PUMPKIN)) {
    pumpkinSmoke = makeSmoke(PUMPKIN_SMOKE_X, SMOKE_Y);
  }
  // The handlers are static and get the stove back as their listener argument.
  subscribe(MSG_CLICK, onClickMessage);
  subscribe(MSG_STOVE_OVERDUE, onOverdue);
  const Node &entry = asNode(description);
  stirNeededTime = entry.findValue(STIR_NEEDED_KEY).toInt();
  getsMessyTime = entry.findValue(GETS_MESSY_KEY).toInt();
  mark.create(ExclamationMark::STOVE);
  GameFlow *flow = GameFlow::instance();
  // Without a game or that layer the mark is created but not attached, and the state changes still
  // work on it.
  if (flow != nullptr && flow->layers[MARK_LAYER]) {
    mark.attach(flow->layers[MARK_LAYER].get(), property(MARK_X_PROPERTY),
                property(MARK_Y_PROPERTY));
  }
}

RefPtr<Sprite> AlwaysReadyAppliance::makeSmoke(int32_t x, int32_t y) {
  RefPtr<Sprite> smoke(new Sprite(x, y, picture(SMOKE_PICTURE)));
  // One picture holds the four frames; at 400 ms each the steam repeats every 1600 ms.
  splitStackedFrames(smoke.get(), SMOKE_FRAMES);
  auto *steps = new ModifierFrame;
  steps->delay = SMOKE_FRAME_DELAY;
  steps->loopCount = ModifierFrame::ENDLESS;
  GameNode::addModifier(smoke.get(), steps);
  GameNode::appendChild(this, smoke.get());
  return smoke;
}

// Look ----------------------------------------------------------------------

void AlwaysReadyAppliance::glowOn() { setButtonsEnabled(state == COOKING); }

// The order of the two addAnimation calls must match COOKING_ANIMATION and MESSY_ANIMATION, since
// setSoupState picks them by number. Ending in COOKING also restarts the clock, so a stove whose
// graphic is updated while messy goes back to cooking.
void AlwaysReadyAppliance::updateGraphic() {
  addAnimation(picture(graphic), 1, FRAMES_PER_SECOND, false);
  addAnimation(picture(graphic + MESSY_SUFFIX), 1, FRAMES_PER_SECOND, false);
  setSoupState(COOKING);
}

// Both soups are set whichever pots the stove has. The button keeps the plain name and only the
// picture changes: TOMATO shows TOMATO_MESS on a messy stove.
void AlwaysReadyAppliance::showSoupPictures(bool messy) {
  for (const char *soup : {PUMPKIN, TOMATO}) {
    std::string pictureName = soup;
    if (messy) {
      pictureName += MESS_SUFFIX;
    }
    setButtonImage(soup, picture(pictureName));
  }
}

// States --------------------------------------------------------------------

void AlwaysReadyAppliance::setSoupState(int32_t soupState) {
  // Stored before the rest, with no test for a change: setting the current state again restarts
  // its timer and repeats its effects.
  state = soupState;
  switch (soupState) {
  case COOKING:
    timer = 0;
    mark.setState(ExclamationMark::HIDDEN, ExclamationMark::DEFAULT_DURATION);
    setButtonsEnabled(true);
    showSoupPictures(false);
    setAnimation(COOKING_ANIMATION, 0, false);
    break;
  case NEEDS_STIRRING:
    timer = 0;
    // The mark gets the same time that updateNeedsStirring counts against, so the blinking covers
    // the span left before the mess.
    mark.setState(ExclamationMark::BLINKING, getsMessyTime);
    setButtonsEnabled(false);
    showSoupPictures(false);
    setAnimation(COOKING_ANIMATION, 0, false);
    // Soup tasks already queued are dropped, as the stove no longer serves.
    if (WorkerTaskManager *manager = WorkerTaskManager::instance()) {
      manager->cancelStoveTasks();
    }
    showHintOnce(STIR_HINT);
    break;
  case MESSY:
    timer = 0;
    mark.setState(ExclamationMark::SHOWN, ExclamationMark::DEFAULT_DURATION);
    setButtonsEnabled(false);
    showSoupPictures(true);
    setAnimation(MESSY_ANIMATION, 0, false);
    showHintOnce(MESS_HINT);
    break;
  default:
    break;
  }
}

void AlwaysReadyAppliance::showHintOnce(int32_t id) {
  GameFlow *flow = GameFlow::instance();
  // The due test comes first, so a hint that is not due does not interrupt the game.
  if (flow != nullptr && isOneTimeHintDue(id)) {
    flow->showBlockingHint(id);
  }
}

// Frames --------------------------------------------------------------------

void AlwaysReadyAppliance::update(int32_t elapsedMilliseconds) {
  advanceFrame(elapsedMilliseconds);
  // Two separate tests rather than an else, because updateCooking may change the state. A 40 ms
  // frame that starts the stirring phase is then counted in it as well, and the timer leaves that
  // frame at 40, not 0.
  if (state == COOKING) {
    updateCooking(elapsedMilliseconds);
  }
  // Also in the frame that asked for stirring; a stirring worker holds the
  // clock.
  if (state == NEEDS_STIRRING && !inUse) {
    updateNeedsStirring(elapsedMilliseconds);
  }
}

// The clock runs on while the worker takes soup, so the stove asks for
// stirring as soon as he leaves once the quiet time has passed.
void AlwaysReadyAppliance::updateCooking(int32_t elapsedMilliseconds) {
  timer += elapsedMilliseconds;
  if (timer < stirNeededTime || inUse) {
    return;
  }
  // Cleared before the queue is looked at, so a queued stove task buys a whole new quiet time.
  // With a limit of 10000 ms, a stove that finds one at 10000 asks again at about 20000.
  timer = 0;
  WorkerTaskManager *manager = WorkerTaskManager::instance();
  // Without a task manager the stove goes straight on to ask for stirring.
  if (manager != nullptr && manager->isStoveTaskQueued()) {
    return;
  }
  playEffect(STIR_ALERT_SOUND);
  setSoupState(NEEDS_STIRRING);
}

// Reached only while no worker uses the stove, so the time he spends there does not bring the mess
// closer.
void AlwaysReadyAppliance::updateNeedsStirring(int32_t elapsedMilliseconds) {
  timer += elapsedMilliseconds;
  if (timer < getsMessyTime) {
    return;
  }
  playEffect(DIRTY_SOUND);
  if (RestaurantState *restaurant = RestaurantState::instance()) {
    // Counted once per mess, since the state change below ends this phase.
    ++restaurant->counters.soupSpilled;
  }
  setSoupState(MESSY);
  // Soup that can no longer come leaves no place open on the trays.
  if (Trays *trays = Trays::instance()) {
    // Both soups are taken off, whichever pots this stove has.
    trays->removeWaiting(TOMATO);
    trays->removeWaiting(PUMPKIN);
  }
}

// Messages ------------------------------------------------------------------

bool AlwaysReadyAppliance::onClickMessage(ControllerListener *listener,
                                          ControllerListener *, std::string) {
  // The cast holds because this handler is subscribed only in this class's constructor, with the
  // stove as listener.
  auto *self = static_cast<AlwaysReadyAppliance *>(listener);
  GameController *hub = GameController::instance();
  WorkerTaskManager *manager = WorkerTaskManager::instance();
  // The message carries no position, so the stove tests the controller's last click against its
  // own area. A click on a cooking stove is left alone here.
  if (hub == nullptr || manager == nullptr || self->state == COOKING ||
      !self->containsPoint(hub->clickX, hub->clickY)) {
    return false;
  }
  if (self->state == NEEDS_STIRRING) {
    // The click only queues the work; the state stays as it is until the task reaches
    // setSoupState.
    manager->queueStir(self);
  } else if (self->state == MESSY && !manager->isCleanStoveMessTaskQueued()) {
    manager->queueCleanStoveMess(self);
  }
  return false;
}

// Only the stove cheat posts it, to every stove alike.
bool AlwaysReadyAppliance::onOverdue(ControllerListener *listener,
                                     ControllerListener *, std::string) {
  // Skips the alert sound and the queue test of updateCooking, and applies in any state: a messy
  // stove goes back to needing a stir, with its timer at 0.
  static_cast<AlwaysReadyAppliance *>(listener)->setSoupState(NEEDS_STIRRING);
  return false;
}
