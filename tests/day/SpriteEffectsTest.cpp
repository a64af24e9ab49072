#include "game/day/SpriteEffects.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t FRAME = 10;
constexpr int32_t WIDTH = 60;
constexpr int32_t HEIGHT = 40;
// The three resizes together.
constexpr int32_t JIGGLE_MS = 350;
// Each modifier finishes in the frame after its time has run out.
constexpr int32_t SLACK = 4 * FRAME;

struct Shown {
  int32_t w;
  int32_t h;
};

Shown shownSize(const Sprite &sprite) {
  const Rect *rect = sprite.getDisplayRect();
  return rect != nullptr ? Shown{rect->w, rect->h}
                         : Shown{sprite.getWidth(), sprite.getHeight()};
}

struct JiggleCase {
  const char *what;
  int32_t waitAfter;
  bool remove;
};

TEST(JiggleSprite, SquashesStretchesThenSettlesOrGoes) {
  const std::vector<JiggleCase> cases = {
      {"settles back", 0, false},
      {"settles back, then waits", 1500, false},
      {"shrinks away and goes", 0, true},
      {"shrinks away and goes after the wait", 1500, true},
  };
  for (const JiggleCase &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<Sprite> sprite(new Sprite(0, 0, WIDTH, HEIGHT));
    jiggleSprite(sprite.get(), c.waitAfter, c.remove);
    int32_t end = JIGGLE_MS + c.waitAfter;
    int32_t removedAt = -1;
    Shown widest{0, 0};
    Shown tallest{0, 0};
    for (int32_t t = FRAME; t <= end + SLACK; t += FRAME) {
      GameNode::runModifiers(sprite.get(), FRAME);
      Shown now = shownSize(*sprite);
      if (now.w > widest.w) {
        widest = now;
      }
      if (now.h > tallest.h) {
        tallest = now;
      }
      if (removedAt < 0 && sprite->isRemoveRequested()) {
        removedAt = t;
      }
    }
    EXPECT_EQ(widest.w, WIDTH + 25);
    EXPECT_EQ(widest.h, HEIGHT - 15);
    EXPECT_EQ(tallest.w, WIDTH - 20);
    EXPECT_EQ(tallest.h, HEIGHT + 15);
    EXPECT_TRUE(sprite->getModifiers().empty());
    if (c.remove) {
      EXPECT_GE(removedAt, end);
      EXPECT_LE(removedAt, end + SLACK);
      EXPECT_EQ(shownSize(*sprite).w, 0);
      EXPECT_EQ(shownSize(*sprite).h, 0);
    } else {
      EXPECT_EQ(removedAt, -1);
      EXPECT_EQ(sprite->getDisplayRect(), nullptr);
    }
  }
}

TEST(JiggleSprite, HoldsBackWhatIsAddedAfterItUntilTheWaitEnds) {
  constexpr int32_t WAIT = 1500;
  RefPtr<Sprite> sprite(new Sprite(0, 0, WIDTH, HEIGHT));
  jiggleSprite(sprite.get(), WAIT, false);
  GameNode::addModifier(sprite.get(), new AlphaFadeModifier(255, 0, 0));
  int32_t t = 0;
  for (; t < JIGGLE_MS + WAIT - SLACK; t += FRAME) {
    GameNode::runModifiers(sprite.get(), FRAME);
  }
  EXPECT_EQ(sprite->getAlpha(), 255);
  for (; t <= JIGGLE_MS + WAIT + SLACK; t += FRAME) {
    GameNode::runModifiers(sprite.get(), FRAME);
  }
  EXPECT_EQ(sprite->getAlpha(), 0);
}

} // namespace
