/*
 * Registers the class so that it can be created from a description, loads its two pictures as
 * one-frame animations and switches between them when its task begins and ends the work.
 */
#include "game/restaurant/ManualAppliance.h"

#include "engine/core/ClassRegistration.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameSections.h"

const TypeRecord ManualAppliance::typeRecord{&Appliance::typeRecord};

namespace {
const ClassRegistration registration(ManualAppliance::CLASS_NAME,
                                     createDescribed<ManualAppliance>,
                                     &ManualAppliance::typeRecord);

constexpr int32_t STILL_ANIMATION = 0;
constexpr int32_t WORKING_ANIMATION = 1;
constexpr int32_t PICTURE_FRAMES = 1;
constexpr int32_t PICTURE_FRAME_RATE = 25;
} // namespace

ManualAppliance::ManualAppliance(Abstract *description)
    : Appliance(description) {}

void ManualAppliance::updateGraphic() {
  // The order matters: the idle picture is added first and the working one second, matching
  // STILL_ANIMATION 0 and WORKING_ANIMATION 1.
  for (const std::string &picture : {graphic, graphic + WORKING_SUFFIX}) {
    addAnimation(findLoaded<Surface>(picture, GAME_PICTURES_SECTION),
                 PICTURE_FRAMES, PICTURE_FRAME_RATE, false);
  }
  state = IDLE;
  setAnimation(STILL_ANIMATION, 0, false);
}

void ManualAppliance::setManualState(int32_t manualState) {
  // A value other than BEING_WORKED is stored as given but shows the idle picture.
  state = manualState;
  if (state == BEING_WORKED) {
    setAnimation(WORKING_ANIMATION, AnimatedSprite::ENDLESS, false);
  } else {
    setAnimation(STILL_ANIMATION, 0, false);
  }
}
