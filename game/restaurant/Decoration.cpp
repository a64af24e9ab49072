/*
 * Shows a decoration picture and, for the two aquarium pictures, three fish swimming in front of
 * it. Each frame, update advances the animation and notes the elapsed time; draw then paints the
 * picture, paints the fish where they are and moves them on by that time. Places and speeds live
 * in one static school rather than in the object, so aquariums share the same fish and each one
 * drawn moves them.
 */
#include "game/restaurant/Decoration.h"

#include "engine/core/Random.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameSections.h"

#include <cmath>

const TypeRecord Decoration::typeRecord{&RestaurantObject::typeRecord};

bool Decoration::schoolPlaced = false;

namespace {

constexpr const char *NODE_NAME = "OBJECT_DECORATION";
constexpr const char *AQUARIUMS[] = {"AQUARIUM", "AQUARIUM2"};
// Left-facing, then right-facing picture of each fish.
constexpr const char *FISH_PICTURES[Decoration::FISH_COUNT][2] = {
    {"FISH1", "FISH1R"}, {"FISH2", "FISH2R"}, {"FISH3", "FISH3R"}};

constexpr int32_t FRAMES_PER_SECOND = 25;
// The tank's top-left corner relative to the aquarium's feet.
constexpr float TANK_LEFT = -64.0f;
constexpr float TANK_TOP = -80.0f;
// Speeds are in units per 2000 ms.
constexpr float UNITS_PER_MS = 0.0005f;

// A wall stops the fish or turns it back, even odds.
constexpr uint32_t WALL_CHOICES = 10;
constexpr uint32_t WALL_STOPS_BELOW = 5;
// A fish that has swum this long may stop and sink a little.
constexpr int32_t TIRED_AFTER_FRAMES = 90;
constexpr uint32_t REST_CHOICES = 50;
constexpr uint32_t RESTS_BELOW = 3;
constexpr uint32_t SINK_CHOICES = 2;
constexpr float SINK_OFFSET = 1.0f;
// A new course: rarely for a resting fish, more often once it swims.
constexpr int32_t SWIMMING_AFTER_FRAMES = 10;
constexpr uint32_t SWIMMING_COURSE_CHOICES = 50;
constexpr uint32_t RESTING_COURSE_CHOICES = 200;
constexpr uint32_t NEW_COURSE_DRAW = 5;
// Early in a swim the new course is brisk, later it is calm.
constexpr int32_t BRISK_UNTIL_FRAMES = 50;
constexpr uint32_t BRISK_VX_RANGE = 100;
constexpr float BRISK_VX_OFFSET = 50.0f;
constexpr uint32_t BRISK_VY_RANGE = 10;
constexpr float BRISK_VY_OFFSET = 5.0f;
constexpr uint32_t CALM_VX_RANGE = 40;
constexpr float CALM_VX_OFFSET = 20.0f;
constexpr uint32_t CALM_VY_RANGE = 5;
constexpr float CALM_VY_OFFSET = 2.5f;

// The global generator's next 32 bits, unsigned; 0 when there is none.
uint32_t nextDraw() {
  Random *random = Random::instance();
  return random != nullptr ? static_cast<uint32_t>(random->next(32)) : 0;
}

float drawBelow(uint32_t range) {
  return static_cast<float>(nextDraw() % range);
}

// At a side wall the fish stops or heads back into the tank.
void meetWall(Decoration::Fish &fish, float wall, bool turnRight) {
  // Putting the fish exactly on the wall undoes any overshoot. The new direction is built from the
  // absolute speed and not by flipping the sign, so it points into the tank whichever way the fish
  // was heading.
  fish.x = wall;
  if (nextDraw() % WALL_CHOICES < WALL_STOPS_BELOW) {
    fish.vx = 0.0f;
  } else {
    fish.vx = turnRight ? std::fabs(fish.vx) : -std::fabs(fish.vx);
  }
}

void moveFish(Decoration::Fish &fish, float t) {
  // Counts the frames since the fish last had no sideways speed; the tiredness and course rules
  // below depend on it.
  fish.movingFrames = fish.vx == 0.0f ? 0 : fish.movingFrames + 1;
  fish.x += t * fish.vx;
  fish.y += t * fish.vy;
  if (fish.x >= Decoration::TANK_WIDTH) {
    meetWall(fish, Decoration::TANK_WIDTH, false);
  }
  if (fish.x <= 0.0f) {
    meetWall(fish, 0.0f, true);
  }
  if (fish.y >= Decoration::TANK_DEPTH) {
    fish.y = Decoration::TANK_DEPTH;
    fish.vy = -std::fabs(fish.vy);
  } else if (fish.y <= 0.0f) {
    fish.y = 0.0f;
    fish.vy = std::fabs(fish.vy);
  }
  if (fish.movingFrames > TIRED_AFTER_FRAMES &&
      nextDraw() % REST_CHOICES < RESTS_BELOW) {
    fish.vx = 0.0f;
    fish.vy = drawBelow(SINK_CHOICES) - SINK_OFFSET;
  }
  // The chance is per frame: 1 in 50 after more than 10 frames of swimming, otherwise 1 in 200.
  // Without a generator the draw is 0, which never equals 5, so no new course is set.
  const uint32_t courseChoices = fish.movingFrames > SWIMMING_AFTER_FRAMES
                                     ? SWIMMING_COURSE_CHOICES
                                     : RESTING_COURSE_CHOICES;
  if (nextDraw() % courseChoices != NEW_COURSE_DRAW) {
    return;
  }
  if (fish.movingFrames < BRISK_UNTIL_FRAMES) {
    // Gives -50 to 49 sideways and -5 to 4 in depth; the calm course below stays within -20 to 19
    // and -2.5 to 1.5.
    fish.vx = drawBelow(BRISK_VX_RANGE) - BRISK_VX_OFFSET;
    fish.vy = drawBelow(BRISK_VY_RANGE) - BRISK_VY_OFFSET;
  } else {
    fish.vx = drawBelow(CALM_VX_RANGE) - CALM_VX_OFFSET;
    fish.vy = drawBelow(CALM_VY_RANGE) - CALM_VY_OFFSET;
  }
}

} // namespace

// In the initialisers pictureName means the parameter, so the aquarium test does not depend on the
// order in which the members are declared.
Decoration::Decoration(const std::string &pictureName)
    : pictureName(pictureName),
      isAquarium(pictureName == AQUARIUMS[0] || pictureName == AQUARIUMS[1]) {
  name = NODE_NAME;
  addAnimation(findLoaded<Surface>(pictureName, GAME_PICTURES_SECTION), 1,
               FRAMES_PER_SECOND, false);
}

void Decoration::update(int32_t elapsedMilliseconds) {
  advanceFrame(elapsedMilliseconds);
  lastElapsed = elapsedMilliseconds;
}

void Decoration::draw(Canvas *canvas) {
  RestaurantObject::draw(canvas);
  if (isAquarium) {
    swimFish(canvas, lastElapsed);
  }
}

std::array<Decoration::Fish, Decoration::FISH_COUNT> &Decoration::school() {
  static std::array<Fish, FISH_COUNT> fish;
  return fish;
}

void Decoration::swimFish(Canvas *canvas, int32_t elapsedMilliseconds) {
  std::array<Fish, FISH_COUNT> &fish = school();
  // The flag is shared like the school, so the fish are scattered once and not per aquarium. Just
  // the sideways place is drawn, as a whole number below the tank's width.
  if (!schoolPlaced) {
    for (Fish &one : fish) {
      one.x = drawBelow(static_cast<uint32_t>(TANK_WIDTH));
    }
    schoolPlaced = true;
  }
  for (Fish &one : fish) {
    // A fish without sideways speed matches neither case and keeps facing the way it last swam.
    if (one.vx < 0.0f) {
      one.facingLeft = true;
    } else if (one.vx > 0.0f) {
      one.facingLeft = false;
    }
  }
  // With the aquarium at x 300, a fish at 10 in the tank is drawn at 300 - 64 + 10 = 246.
  const float tankX = static_cast<float>(getX()) + TANK_LEFT;
  for (size_t k = 0; k < FISH_COUNT; ++k) {
    Surface *picture = findLoaded<Surface>(
        FISH_PICTURES[k][fish[k].facingLeft ? 0 : 1], GAME_PICTURES_SECTION);
    if (picture != nullptr && canvas != nullptr) {
      canvas->drawImage(picture, static_cast<int32_t>(tankX + fish[k].x),
                        static_cast<int32_t>(static_cast<float>(getY()) +
                                             fish[k].y + TANK_TOP));
    }
  }
  // A frame of 40 ms gives 0.02, so a fish with a speed of 50 moves 1 unit.
  const float t = static_cast<float>(elapsedMilliseconds) * UNITS_PER_MS;
  for (Fish &one : fish) {
    moveFish(one, t);
  }
}
