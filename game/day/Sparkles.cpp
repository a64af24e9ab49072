/*
 * Makes bursts of sparkles out of short-lived sprites. sparkleRing spreads several bursts around a
 * circle and leaves each to showSparkle, which gives every sprite a chain of modifiers: an
 * optional hidden wait, the twinkling, and the flight that removes it at the end. After the call
 * the parent holds the sprites, and nothing has to be cleaned up.
 */
#include "game/day/Sparkles.h"

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/ModifierFrame.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/VisibilityModifier.h"
#include "engine/graphics/WaitModifier.h"
#include "game/day/EasedMoveModifier.h"
#include "game/day/EffectSupport.h"

#include <cmath>
#include <numbers>

namespace {

constexpr const char *SPARKLE_IMAGE = "EFFECT_SPARKLE";
constexpr const char *SPARKLE_SECTION = "default";
constexpr int32_t SPARKLE_FRAMES = 14;
constexpr int32_t SPARKLE_FRAME_MS = 25;
constexpr int32_t RING_BURST_COUNT = 7;
constexpr int32_t RING_BURST_RADIUS = 15;
constexpr int32_t RING_STEP_MS = 50;
constexpr int32_t RING_MS_PER_POINT = 100;
// Out and back.
constexpr int32_t SPARKLE_LEGS = 2;
constexpr float PI = std::numbers::pi_v<float>;

} // namespace

// n sets the number of bursts, the radius and the flight time at once. With n = 8 and turns = 2
// the bursts lie 45 degrees apart, start 50 ms after each other and fly for 400 ms. The last
// starts at 350 and ends at 750, within the returned 800, which does not include the delay.
int32_t sparkleRing(int32_t delay, GameNode *parent, int32_t cx, int32_t cy,
                    int32_t n, int32_t turns) {
  for (int32_t i = 0; i < n; ++i) {
    float angle = static_cast<float>(i) / static_cast<float>(n) *
                  static_cast<float>(turns) * PI;
    auto radius = static_cast<float>(n);
    showSparkle(parent, cx + static_cast<int32_t>(radius * std::cos(angle)),
                cy + static_cast<int32_t>(radius * std::sin(angle)),
                RING_BURST_COUNT, RING_BURST_RADIUS, RING_STEP_MS * n,
                delay + RING_STEP_MS * i);
  }
  return RING_MS_PER_POINT * n;
}

void showSparkle(GameNode *parent, int32_t x, int32_t y, int32_t count,
                 int32_t radius, int32_t duration, int32_t delay) {
  if (parent == nullptr) {
    return;
  }
  Surface *image = effectImage(SPARKLE_IMAGE, SPARKLE_SECTION);
  for (int32_t j = 0; j < count; ++j) {
    RefPtr<Sprite> sparkle(new Sprite(x, y, image));
    sparkle->setAnchorKind(Sprite::ANCHOR_CENTER);
    splitStackedFrames(sparkle.get(), SPARKLE_FRAMES);
    // A random first frame keeps the sparkles of a burst from twinkling in step.
    sparkle->setFrame(static_cast<int32_t>(randomDraw(SPARKLE_FRAMES)));
    // Spreads the sparkles evenly: nine of them fly 40 degrees apart.
    float angle = 2.0f * PI * static_cast<float>(j) / static_cast<float>(count);
    auto reach = static_cast<float>(radius);
    int32_t targetX = x + static_cast<int32_t>(std::cos(angle) * reach);
    int32_t targetY = y + static_cast<int32_t>(std::sin(angle) * reach);
    // The wait blocks the modifiers behind it, so the sparkle appears and starts its flight only
    // when the delay is over.
    if (delay > 0) {
      sparkle->setVisible(false);
      chainModifier(sparkle.get(), new WaitModifier(delay), Modifier::BLOCKING);
      chainModifier(sparkle.get(),
                    new VisibilityModifier(VisibilityModifier::SHOW));
    }
    auto *frames = new ModifierFrame;
    frames->delay = SPARKLE_FRAME_MS;
    chainModifier(sparkle.get(), frames);
    // Each of the two legs gets half the duration, so 500 ms means 250 out and 250 back. This
    // modifier must stay last, as its end removes the sprite.
    chainModifier(sparkle.get(),
                  new EasedMoveModifier(x, y, targetX, targetY, duration / 2, 0,
                                        false, SPARKLE_LEGS),
                  Modifier::REMOVE_TARGET_WHEN_FINISHED);
    GameNode::appendChild(parent, sparkle.get());
  }
}
