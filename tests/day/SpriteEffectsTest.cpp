#include "game/day/SpriteEffects.h"
#include "engine/core/RefPtr.h"
#include "engine/data/DialogDescriptions.h"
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

struct CreateCase {
  const char *id;
  // The x of the sprite made, or -1 for nothing made.
  int32_t madeX;
};

TEST(CreateByClassName, MakesTheRegisteredClassOfARootDescription) {
  RefPtr<DialogDescriptions> descriptions(
      new DialogDescriptions("no such file.xml"));
  ASSERT_TRUE(descriptions->document.loadText(R"(<d>
      <Sprite id="SPRITE_AT_ROOT" x="7"/>
      <Integer id="NUMBER">3</Integer>
      <Vector id="LIST"><Sprite x="1"/></Vector>
      <NoSuchClass id="UNREGISTERED"/>
      <Node id="dialogs"><Sprite id="SPRITE_IN_DIALOGS" x="9"/></Node>
    </d>)"));
  const std::vector<CreateCase> cases = {
      {"SPRITE_AT_ROOT", 7},
      {"MISSING", -1},
      // Only the root is looked at, not the dialogs below it.
      {"SPRITE_IN_DIALOGS", -1},
      {"NUMBER", -1},
      {"LIST", -1},
      {"UNREGISTERED", -1},
  };
  for (const CreateCase &c : cases) {
    SCOPED_TRACE(c.id);
    RefPtr<RefCounted> made(createByClassName(descriptions.get(), c.id));
    if (c.madeX < 0) {
      EXPECT_EQ(made.get(), nullptr);
      continue;
    }
    ASSERT_TRUE(isKindOf(made.get(), &Sprite::typeRecord));
    EXPECT_EQ(static_cast<Sprite *>(made.get())->getX(), c.madeX);
    EXPECT_EQ(made->referenceCount(), 1);
  }
  EXPECT_EQ(createByClassName(nullptr, "SPRITE_AT_ROOT"), nullptr);
}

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
