/*
 * Makes drinks one after another from a queue of product names that blending tasks fill from
 * outside. Each update counts the running blend down. When it ends, the front name leaves the
 * queue and goes to the recorded worker, and the next blend starts within the same call. Animation
 * and sound are switched along with the state, and the channel of the running loop sound is kept
 * so that the loop can be silenced on a stop, on a rebuild of the graphics or in the destructor.
 */
#include "game/restaurant/BlenderAppliance.h"

#include "engine/core/ClassRegistration.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/day/OneTimeHint.h"
#include "game/day/PlayEffect.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

const TypeRecord BlenderAppliance::typeRecord{&Appliance::typeRecord};

namespace {
const ClassRegistration registration(BlenderAppliance::CLASS_NAME,
                                     createDescribed<BlenderAppliance>,
                                     &BlenderAppliance::typeRecord);

constexpr int32_t BLENDER_HINT = 110;
constexpr const char *START_SOUND = "SOUND_BLENDER_START";
constexpr const char *LOOP_SOUND = "SOUND_BLENDER_LOOP";
constexpr const char *END_SOUND = "SOUND_BLENDER_END";
constexpr int32_t LOOP_VOLUME = 255;

constexpr const char *BANANA_PRODUCT = "BANANA";
constexpr const char *BANANA_WORKING_IMAGE = "BLENDER1_WORKING";
constexpr const char *OTHER_WORKING_IMAGE = "BLENDER2_WORKING";
constexpr const char *GLOW_SUFFIX = "_GLOW";
constexpr int32_t STILL_FRAMES = 1;
constexpr int32_t STILL_FRAMES_PER_SECOND = 25;
constexpr int32_t WORKING_FRAMES = 4;
constexpr int32_t WORKING_FRAMES_PER_SECOND = 12;

constexpr int32_t UNLIT = 0;
constexpr int32_t LIT = 255;
constexpr uint32_t GLOW_RISE_MS = 500;
constexpr uint32_t GLOW_HOLD_MS = 200;
constexpr uint32_t GLOW_FALL_MS = 500;
constexpr uint32_t GLOW_REST_MS = 0;
constexpr int32_t ENDLESS_PULSES = 0;

Surface *picture(const std::string &name) {
  return findLoaded<Surface>(name, GAME_PICTURES_SECTION);
}
} // namespace

BlenderAppliance::BlenderAppliance(Abstract *description)
    : Appliance(description),
      loopSample(findLoaded<SoundSample>(LOOP_SOUND, GAME_SOUNDS_SECTION)) {
  subscribe(MSG_BLENDER_STOP, onStop);
}

BlenderAppliance::~BlenderAppliance() { stopLoop(); }

// --- the listener part ---

void BlenderAppliance::setBlenderState(int32_t blenderState) {
  state = blenderState;
  if (state == IDLE) {
    setAnimation(STILL_ANIMATION, 0, false);
    stopLoop();
    return;
  }
  if (state != BLENDING) {
    return;
  }
  // The hint comes before the sounds and the countdown are set up, and the blend starts whether or
  // not the hint was due.
  GameFlow *flow = GameFlow::instance();
  if (flow != nullptr && isOneTimeHintDue(BLENDER_HINT)) {
    flow->showBlockingHint(BLENDER_HINT);
  }
  playEffect(START_SOUND);
  startLoop();
  // Each blend gets the full time: one that ended at -10 is followed by 3000, not 2990.
  timeLeft = BLEND_MILLISECONDS;
  // The picture goes by the queue's front entry, so the name has to be queued before the state is
  // set. An empty name gets the animation for the other products.
  setAnimation(currentBlend() == BANANA_PRODUCT ? BANANA_ANIMATION
                                                : OTHER_ANIMATION,
               ENDLESS, false);
}

bool BlenderAppliance::onStop(ControllerListener *listener,
                              ControllerListener *, std::string) {
  // The blend under way stays pending and starts again in the next frame.
  auto *blender = static_cast<BlenderAppliance *>(listener);
  blender->state = IDLE;
  blender->setAnimation(STILL_ANIMATION, 0, false);
  blender->stopLoop();
  // False lets the remaining handlers and messages run; true would end the hub's processing for
  // the frame.
  return false;
}

std::string BlenderAppliance::currentBlend() const {
  return pendingBlends.empty() ? std::string() : pendingBlends.front();
}

void BlenderAppliance::finishBlend() {
  if (!pendingBlends.empty()) {
    // Copied before the pop, which destroys the string in the queue.
    std::string drink = pendingBlends.front();
    pendingBlends.pop_front();
    // Without a recorded worker the drink is lost, but its entry is gone all the same, so the
    // queue moves on.
    if (worker) {
      worker->receiveProduct(drink);
    }
  }
  stopLoop();
  playEffect(END_SOUND);
  state = IDLE;
  setAnimation(STILL_ANIMATION, 0, false);
}

void BlenderAppliance::startLoop() {
  // A loop still playing would otherwise go on with nothing to stop it.
  stopLoop();
  // Without a sample the channel stays at NO_CHANNEL, and the next stopLoop has nothing to
  // silence.
  if (loopSample) {
    loopChannel = loopSample->play(LOOP_VOLUME, SoundSample::CENTRE_PAN, true);
  }
}

void BlenderAppliance::stopLoop() {
  if (loopChannel != SoundSample::NO_CHANNEL && soundAvailable) {
    SoundSystem::library().stopSound(loopChannel);
  }
  // Forgotten even when sound is unavailable, so that a later call cannot stop a channel that may
  // by then play something else.
  loopChannel = SoundSample::NO_CHANNEL;
}

// --- the drawn part ---

void BlenderAppliance::updateGraphic() {
  // The three calls must keep the order of STILL_ANIMATION, BANANA_ANIMATION and OTHER_ANIMATION,
  // because setAnimation picks a strip by its place in the table.
  addAnimation(picture(graphic), STILL_FRAMES, STILL_FRAMES_PER_SECOND, false);
  addAnimation(picture(BANANA_WORKING_IMAGE), WORKING_FRAMES,
               WORKING_FRAMES_PER_SECOND, false);
  addAnimation(picture(OTHER_WORKING_IMAGE), WORKING_FRAMES,
               WORKING_FRAMES_PER_SECOND, false);
  // Pending blends are kept, so one cut short here starts from the beginning in the next update.
  state = IDLE;
  setAnimation(STILL_ANIMATION, 0, false);
  stopLoop();
  glowSprite = new Sprite(0, 0, picture(graphic + GLOW_SUFFIX));
  glowSprite->setAlpha(UNLIT);
  glowSprite->setAnchorKind(Sprite::ANCHOR_BOTTOM);
  GameNode::appendChild(this, glowSprite.get());
}

void BlenderAppliance::update(int32_t elapsedMilliseconds) {
  advanceFrame(elapsedMilliseconds);
  // Counted only while blending, so that an idle blender's clock cannot
  // run out of range.
  if (state == BLENDING) {
    timeLeft -= elapsedMilliseconds;
    if (timeLeft <= 0) {
      finishBlend();
    }
  }
  // The next blend follows in the frame that ended the last one.
  if (state == IDLE && !pendingBlends.empty()) {
    setBlenderState(BLENDING);
  }
  updateGlow();
}

void BlenderAppliance::updateGlow() {
  if (!glowSprite) {
    return;
  }
  GameController *hub = GameController::instance();
  // Without a hub the pointer counts as elsewhere, which also puts out a glow that is still
  // running.
  bool over = hub != nullptr && containsPoint(hub->pointerX, hub->pointerY);
  // Acts only when the pointer enters or leaves; adding the pulse in every frame would keep
  // restarting it.
  if (over && !glowing) {
    GameNode::clearModifiers(glowSprite.get());
    GameNode::addModifier(glowSprite.get(),
                          new AlphaPulseModifier(UNLIT, LIT, GLOW_RISE_MS,
                                                 GLOW_FALL_MS, GLOW_HOLD_MS,
                                                 GLOW_REST_MS, ENDLESS_PULSES));
    glowing = true;
  } else if (!over && glowing) {
    // The endless pulse has to go before the alpha is reset, or it would go on changing the alpha.
    GameNode::clearModifiers(glowSprite.get());
    glowSprite->setAlpha(UNLIT);
    glowing = false;
  }
}
