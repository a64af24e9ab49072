/*
 * Sets up the career map's hills and moves them to match how far the player has come. buildHills
 * must run first: it fills the scene's sprite and button slots, lays a darkened copy over each
 * hill and hangs the city buttons under their parents. animateHills then looks up a height and a
 * shade alpha by group and either sets them or chains timed modifiers. The end of the back hill's
 * move leads to onHillsRaised, which rings the new cities and holds the popup back. The state
 * lives in the scene, so a CareerHills object can be made for a single call.
 */
#include "game/screens/CareerHills.h"

#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/CallbackModifier.h"
#include "engine/graphics/MoveModifier.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/gui/Button.h"
#include "game/day/EffectSupport.h"
#include "game/day/NightBalance.h"
#include "game/day/PlayEffect.h"
#include "game/day/Sparkles.h"
#include "game/screens/CareerMapScene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The hills in the order of the scene's `hills`; their shades follow.
enum Hill { TOWN_HILL, SMALLCITY_HILL, BIGCITY_HILL, BACK_HILL };

// Indexed by Hill, so this list, HILL_HEIGHTS, RISE and SHADE_ALPHA must keep the same order.
constexpr std::array<const char *, CareerHills::HILL_COUNT> HILL_NAMES = {
    "SPRITE_HILL_TOWN", "SPRITE_HILL_SMALLCITY", "SPRITE_HILL_BIGCITY",
    "SPRITE_HILL_BACK"};

struct HillHeights {
  const char *initial;
  const char *final;
};

constexpr std::array<HillHeights, CareerHills::HILL_COUNT> HILL_HEIGHTS = {{
    {"CAREER_HILL_INITIAL_Y_TOWN", "CAREER_HILL_FINAL_Y_TOWN"},
    {"CAREER_HILL_INITIAL_Y_SMALL", "CAREER_HILL_FINAL_Y_SMALL"},
    {"CAREER_HILL_INITIAL_Y_BIG", "CAREER_HILL_FINAL_Y_BIG"},
    {"CAREER_HILL_INITIAL_Y_BACK", "CAREER_HILL_FINAL_Y_BACK"},
}};

// The share of its rise each hill has made, by reached group.
constexpr float RISE[CareerHills::HILL_COUNT][CareerHills::GROUP_COUNT] = {
    {0.0f, 0.7f, 0.9f, 1.0f},
    {0.0f, 0.52f, 0.8f, 1.0f},
    {0.0f, 0.33f, 0.7f, 1.0f},
    {0.0f, 0.25f, 0.5f, 1.0f},
};

// Rows are hills, columns the reached group; 0 makes the shade invisible. At group 2 the town and
// small city hills are clear, while the big city and back hills keep 170.
constexpr int32_t SHADE_ALPHA[CareerHills::HILL_COUNT]
                             [CareerHills::GROUP_COUNT] = {
                                 {192, 0, 0, 0},
                                 {255, 192, 0, 0},
                                 {255, 223, 170, 0},
                                 {255, 223, 170, 0},
};

constexpr float SHADE_DARKENING = 0.8f;
constexpr const char *OVERLAY_NAME = "SPRITE_OVERLAY";
constexpr const char *RISE_SOUND = "SOUND_MAPSCREEN_ADVANCES";
constexpr const char *RISEN_SOUND = "SOUND_HIGHLIGHT_RESTAURANT";
constexpr int32_t RING_TURNS = 4;

// What each city button hangs under: a hill, or the village's overlay.
constexpr int32_t UNDER_OVERLAY = -1;
// Follows the order of CITY_IDS, since buildHills uses one index for both.
constexpr std::array<int32_t, CareerMapScene::CITY_COUNT> CITY_PARENT = {
    UNDER_OVERLAY,  TOWN_HILL,      TOWN_HILL,      TOWN_HILL,
    SMALLCITY_HILL, SMALLCITY_HILL, SMALLCITY_HILL, BIGCITY_HILL};

// Shades sit HILL_COUNT slots after their hills: hill 2 has its shade in slot 6.
Sprite *shadeOf(CareerMapScene &scene, int32_t hill) {
  return scene.hills[static_cast<size_t>(CareerHills::HILL_COUNT + hill)];
}

// A copy of the hill's picture with every colour lowered, over the hill.
void addShade(CareerMapScene &scene, int32_t hill) {
  Sprite *hillSprite = scene.hills[static_cast<size_t>(hill)];
  if (hillSprite == nullptr) {
    return;
  }
  RefPtr<Surface> picture;
  if (Surface *image = hillSprite->getImage()) {
    // The darkening works on a clone, because the hill goes on showing the original picture.
    picture = cloneSurface32(image);
    picture->hasAlpha = image->hasAlpha;
    darkenSurface(picture.get(), SHADE_DARKENING);
  }
  RefPtr<Sprite> shade(new Sprite(0, 0, picture.get()));
  // As a child at 0, 0 the shade follows its hill through a rise and needs no move of its own. The
  // scene keeps only a raw pointer to it, so the shade must stay attached to the hill.
  GameNode::appendChild(hillSprite, shade.get());
  scene.hills[static_cast<size_t>(CareerHills::HILL_COUNT + hill)] =
      shade.get();
}

int32_t targetY(int32_t initialY, int32_t finalY, float rise) {
  // The single-precision share widened, not rounded to a float product:
  // 100 x 0.7 stays just below 70.
  double risen =
      static_cast<double>(initialY - finalY) * static_cast<double>(rise);
  // The cut falls on the distance, not on the result: from 300 to 200 at 0.7 the risen part is 69,
  // so the hill stands at 231.
  return initialY - static_cast<int32_t>(risen);
}

// Half the button's diagonal, each step cut toward zero.
int32_t ringRadius(const Button &button) {
  // A button of 50 by 50 has a diagonal of 70.7, cut to 70, which gives a radius of 35.
  double width = button.getWidth();
  double height = button.getHeight();
  return static_cast<int32_t>(std::sqrt(width * width + height * height)) / 2;
}

} // namespace

void CareerHills::buildHills() {
  // A second pass would lay another shade over each hill.
  if (scene.hillsBuilt) {
    return;
  }
  for (int32_t hill = 0; hill < HILL_COUNT; ++hill) {
    scene.hills[static_cast<size_t>(hill)] =
        scene.findComponentOf<Sprite>(HILL_NAMES[static_cast<size_t>(hill)]);
  }
  // The shades are appended before the buttons, so a hill's child list has its shade ahead of its
  // cities.
  for (int32_t hill = 0; hill < HILL_COUNT; ++hill) {
    addShade(scene, hill);
  }
  GameNode *overlay = scene.findComponent(OVERLAY_NAME);
  for (size_t city = 0; city < CITY_PARENT.size(); ++city) {
    Button *button =
        scene.findComponentOf<Button>(CareerMapScene::CITY_IDS[city].name);
    // Stored even when null, so code that walks cityButtons has to check each entry.
    scene.cityButtons[city] = button;
    GameNode *parent =
        CITY_PARENT[city] == UNDER_OVERLAY
            ? overlay
            : scene.hills[static_cast<size_t>(CITY_PARENT[city])];
    // A button whose hill is missing stays where the description put it.
    if (button != nullptr && parent != nullptr) {
      GameNode::appendChild(parent, button);
    }
  }
  scene.hillsBuilt = true;
}

void CareerHills::animateHills(int32_t group, bool animate) {
  // Only the table column is clamped; the scene gets the group as it was passed in.
  int32_t column = std::clamp(group, 0, GROUP_COUNT - 1);
  Properties *properties = Properties::instance();
  if (animate) {
    playEffect(RISE_SOUND);
  }
  bool callbackQueued = false;
  for (int32_t hill = 0; hill < HILL_COUNT; ++hill) {
    Sprite *hillSprite = scene.hills[static_cast<size_t>(hill)];
    Sprite *shade = shadeOf(scene, hill);
    const HillHeights &heights = HILL_HEIGHTS[static_cast<size_t>(hill)];
    int32_t target =
        targetY(properties->getInteger(heights.initial),
                properties->getInteger(heights.final), RISE[hill][column]);
    int32_t alpha = SHADE_ALPHA[hill][column];
    if (hillSprite == nullptr) {
      continue;
    }
    // A rise still running would otherwise carry the hill on to its own
    // target after this one.
    GameNode::clearModifiers(hillSprite);
    if (shade != nullptr) {
      GameNode::clearModifiers(shade);
    }
    if (!animate) {
      hillSprite->setY(target);
      if (shade != nullptr) {
        shade->setAlpha(alpha);
      }
      continue;
    }
    // The move starts from where the hill stands now, so a rise that was cut short goes on from
    // there without a jump.
    auto *move = new MoveModifier(hillSprite->getX(), hillSprite->getY(),
                                  hillSprite->getX(), target, RISE_MS, true);
    move->moveX = false;
    chainModifier(hillSprite, move, Modifier::BLOCKING);
    if (shade != nullptr) {
      chainModifier(shade,
                    new AlphaFadeModifier(shade->getAlpha(), alpha, RISE_MS));
    }
    if (hill == BACK_HILL) {
      // Chained behind the blocking move, so the callback comes once the back hill has arrived.
      // Only this hill carries it, or the sound and the rings would start several times.
      chainModifier(hillSprite, new CallbackModifier(
                                    &scene, CareerMapScene::onHillsRaised));
      callbackQueued = true;
    }
  }
  // With both values equal, the scene's update sees nothing left to raise and does not start the
  // same rise again.
  scene.reachedGroup = group;
  scene.shownGroup = group;
  // Without a back hill to time the rise, the cities are ringed at once.
  if (animate && !callbackQueued) {
    CareerMapScene::onHillsRaised(&scene, nullptr);
  }
}

void CareerHills::onHillsRaised(void *context, GameNode *) {
  auto &scene = *static_cast<CareerMapScene *>(context);
  playEffect(RISEN_SOUND);
  int32_t ringLength = 0;
  for (size_t city = 0; city < scene.cityButtons.size(); ++city) {
    Button *button = scene.cityButtons[city];
    // Group 0 gets no rings, which leaves popupDelay at 0.
    if (button == nullptr || scene.reachedGroup == 0 ||
        CareerMapScene::CITY_IDS[city].group != scene.reachedGroup) {
      continue;
    }
    int32_t radius = ringRadius(*button);
    // Each ring overwrites the length. They all start together with the same number of turns, and
    // the last one sets the popup's wait.
    ringLength = sparkleRing(0, button, 0, 0, radius, RING_TURNS);
  }
  scene.popupDelay = ringLength;
}
