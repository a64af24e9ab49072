/*
 * Builds a seat with one still picture chosen by its facing, and looks up in the tuning properties
 * where a customer sits on it.
 */
#include "game/restaurant/Chair.h"

#include "engine/core/Properties.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameSections.h"

const TypeRecord Chair::typeRecord{&RestaurantObject::typeRecord};

namespace {
constexpr const char *FACING_LEFT_PICTURE = "CHAIR_FACING_LEFT";
constexpr const char *FACING_RIGHT_PICTURE = "CHAIR_FACING_RIGHT";
constexpr int32_t FRAMES_PER_SECOND = 25;

constexpr const char *SIT_LEFT_X = "chair_sit_point_leftx";
constexpr const char *SIT_LEFT_Y = "chair_sit_point_lefty";
constexpr const char *SIT_RIGHT_X = "chair_sit_point_rightx";
constexpr const char *SIT_RIGHT_Y = "chair_sit_point_righty";

int32_t tuning(const char *name) {
  Properties *properties = Properties::instance();
  return properties != nullptr ? properties->getInteger(name) : 0;
}
} // namespace

Chair::Chair(int32_t facing) : facing(facing) {
  name = NODE_NAME;
  // A facing other than the two known ones gets the right-hand picture here, while sitPoint gives
  // it no offset.
  const char *picture =
      facing == FACING_LEFT ? FACING_LEFT_PICTURE : FACING_RIGHT_PICTURE;
  addAnimation(findLoaded<Surface>(picture, GAME_PICTURES_SECTION), 1,
               FRAMES_PER_SECOND, false);
  setAnimation(0, 0, false);
}

// Reads the properties anew on each call. Both results are zeroed first, so an unknown facing
// yields 0, 0, as does a missing properties object.
void Chair::sitPoint(int32_t &x, int32_t &y) const {
  x = 0;
  y = 0;
  if (facing == FACING_LEFT) {
    x = tuning(SIT_LEFT_X);
    y = tuning(SIT_LEFT_Y);
  } else if (facing == FACING_RIGHT) {
    x = tuning(SIT_RIGHT_X);
    y = tuning(SIT_RIGHT_Y);
  }
}
