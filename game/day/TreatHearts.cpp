/*
 * Builds heart sprites whose whole show is a chain of modifiers set up in advance, so nothing here
 * runs again once a heart is hung. A blocking modifier holds back those added after it, while the
 * others run side by side; the order of the chain calls is therefore the timeline. Both kinds of
 * heart start at size zero, grow to their picture's size and end by removing themselves.
 */
#include "game/day/TreatHearts.h"

#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/MoveModifier.h"
#include "engine/graphics/OrbitModifier.h"
#include "engine/graphics/ResizeModifier.h"
#include "engine/graphics/WaitModifier.h"
#include "game/day/EffectSupport.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/day/SpriteEffects.h"

#include <cmath>

namespace {

constexpr const char *SMALL_HEART = "TREAT_HEART_SMALL";
constexpr const char *BIG_HEART = "TREAT_HEART_BIG";
// Payment, bonus and treat effects.
constexpr size_t EFFECTS_LAYER = 5;

constexpr int32_t RING_HEARTS = 7;
constexpr int32_t RING_STEP_MS = 20;
// Negative because the target subtracts it: heart 0 ends at x + 60, and heart 1 at x + 37, y + 46.
constexpr float RING_RADIUS = -60.0f;
// 2 pi / 7 in single precision.
constexpr float RING_ANGLE_STEP = 0.8975979f;
constexpr int32_t RING_GROW_MS = 100;
constexpr int32_t RING_FLY_MS = 200;

constexpr int32_t BIG_GROW_MS = 300;
constexpr int32_t BIG_RISE = 80;
constexpr int32_t BIG_FADE_MS = 500;
constexpr uint32_t BIG_SWAY_RANGE = 15;
constexpr int32_t BIG_SWAY_LEAST = 15;
constexpr uint32_t BIG_RISE_RANGE_MS = 300;
constexpr int32_t BIG_RISE_LEAST_MS = 700;
constexpr uint32_t BIG_SWAY_GROW_RANGE_MS = 500;
constexpr int32_t BIG_SWAY_GROW_LEAST_MS = 1500;
// Two turns.
constexpr float BIG_SWAY_ANGLE = 12.566371f;
constexpr int32_t BIG_SWAY_TURN_MS = 3000;

} // namespace

void showTreatHeartsSmall(int32_t x, int32_t y) {
  GameFlow *flow = GameFlow::instance();
  if (flow == nullptr) {
    return;
  }
  GameNode *layer = flow->layers[EFFECTS_LAYER].get();
  Surface *image = effectImage(SMALL_HEART, GAME_PICTURES_SECTION);
  for (int32_t i = 0; i < RING_HEARTS; ++i) {
    int32_t delay = RING_STEP_MS * i;
    RefPtr<Sprite> heart(new Sprite(x, y, image));
    heart->setAnchorKind(Sprite::ANCHOR_CENTER);
    // The full size is read before the sprite is shrunk to nothing, as it is the size to grow back
    // to.
    int32_t w = heart->getWidth();
    int32_t h = heart->getHeight();
    heart->setDisplaySize(0, 0);
    float angle = static_cast<float>(i) * RING_ANGLE_STEP;
    chainModifier(heart.get(), new WaitModifier(delay), Modifier::BLOCKING);
    // Not blocking, so the heart grows during the first half of its flight.
    chainModifier(heart.get(), new ResizeModifier(0, 0, w, h, RING_GROW_MS));
    chainModifier(heart.get(),
                  new MoveModifier(
                      x, y,
                      x - static_cast<int32_t>(RING_RADIUS * std::cos(angle)),
                      y - static_cast<int32_t>(RING_RADIUS * std::sin(angle)),
                      RING_FLY_MS, false),
                  Modifier::BLOCKING);
    // The same delay again doubles the stagger: heart 0 starts to jiggle at 200 ms, heart 1 at 240
    // and heart 6 at 440.
    chainModifier(heart.get(), new WaitModifier(delay), Modifier::BLOCKING);
    jiggleSprite(heart.get(), 0, true);
    GameNode::appendChild(layer, heart.get());
  }
}

RefPtr<Sprite> showTreatHeartBig(int32_t x, int32_t y) {
  const char *name = randomBit() == 0 ? SMALL_HEART : BIG_HEART;
  auto sway = BIG_SWAY_LEAST + static_cast<int32_t>(randomDraw(BIG_SWAY_RANGE));
  if (randomBit() != 0) {
    sway = -sway;
  }
  int32_t rise =
      BIG_RISE_LEAST_MS + static_cast<int32_t>(randomDraw(BIG_RISE_RANGE_MS));
  int32_t swayGrow = BIG_SWAY_GROW_LEAST_MS +
                     static_cast<int32_t>(randomDraw(BIG_SWAY_GROW_RANGE_MS));

  RefPtr<Sprite> heart(
      new Sprite(x, y, effectImage(name, GAME_PICTURES_SECTION)));
  heart->setAnchorKind(Sprite::ANCHOR_BOTTOM);
  int32_t w = heart->getWidth();
  int32_t h = heart->getHeight();
  heart->setDisplaySize(0, 0);
  chainModifier(heart.get(), new ResizeModifier(0, 0, w, h, BIG_GROW_MS),
                Modifier::BLOCKING);
  // The rise lasts through the fade: with rise at 700 the heart moves for 1200 ms and fades over
  // the last 500 of them.
  auto *up = new MoveModifier(x, y, x, y - BIG_RISE, rise + BIG_FADE_MS, false);
  // The climb sets only y and the sway below only x; otherwise the two, running together, would
  // both write the same coordinate.
  up->moveX = false;
  chainModifier(heart.get(), up);
  // The swing widens from 0 to sway; a negative sway starts it towards the other side.
  auto *swaying = new OrbitModifier(x, y, 0, sway, 0.0f, BIG_SWAY_ANGLE,
                                    swayGrow, BIG_SWAY_TURN_MS);
  swaying->moveY = false;
  chainModifier(heart.get(), swaying);
  chainModifier(heart.get(), new WaitModifier(rise), Modifier::BLOCKING);
  chainModifier(heart.get(), new AlphaFadeModifier(255, 0, BIG_FADE_MS),
                Modifier::REMOVE_TARGET_WHEN_FINISHED);
  return heart;
}
