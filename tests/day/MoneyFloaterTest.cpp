#include "game/day/MoneyFloater.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Rect.h"
#include "tests/day/EffectStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using day_test::EFFECT_FRAME_MS;
using day_test::EffectStage;
using day_test::expectAround;

constexpr int32_t SLACK = day_test::EFFECT_SLACK;

// The floater hung under the stage's root, as its callers hang it, and
// what each of its glyphs did frame by frame.
struct Floater {
  struct Glyph {
    RefPtr<Sprite> sprite;
    int32_t builtX;
    int32_t builtY;
    int32_t shownAt = -1;
    int32_t removedAt = -1;
  };

  Floater(EffectStage &stage, const std::u16string &text, int32_t style,
          int32_t delay)
      : stage(stage), label(showMoneyFloater(text, 100, 80, style, delay)) {
    EXPECT_TRUE(label);
    GameNode::appendChild(stage.root.get(), label.get());
    for (const RefPtr<Sprite> &sprite : label->getGlyphSprites()) {
      glyphs.push_back({sprite, sprite->getX(), sprite->getY()});
    }
  }

  void runTo(int32_t until) {
    while (stage.elapsed < until) {
      stage.frame();
      for (Glyph &glyph : glyphs) {
        if (glyph.shownAt < 0 && glyph.sprite->getAlpha() > 0) {
          glyph.shownAt = stage.elapsed;
        }
        if (glyph.removedAt < 0 && glyph.sprite->getParent() == nullptr) {
          glyph.removedAt = stage.elapsed;
        }
      }
      if (removedAt < 0 && label->getParent() == nullptr) {
        removedAt = stage.elapsed;
      }
    }
  }

  EffectStage &stage;
  RefPtr<SpriteLabel> label;
  std::vector<Glyph> glyphs;
  int32_t removedAt = -1;
};

// Each letter drops in 200 ms after the one before it, stands 1300 ms and
// shrinks away in 200 ms; the label goes 3000 ms after its delay, taking the
// letters that had not yet finished with it.
TEST(MoneyFloater, StyleOneDropsTheLettersInOneByOne) {
  struct Case {
    int32_t delay;
    int32_t labelGoneAt;
  };
  for (const Case &c : {Case{0, 3000}, Case{400, 3400}}) {
    SCOPED_TRACE(c.delay);
    EffectStage stage;
    Floater floater(stage, u"ABABABABA", 1, c.delay);
    ASSERT_EQ(floater.glyphs.size(), 9u);
    for (const Floater::Glyph &glyph : floater.glyphs) {
      EXPECT_EQ(glyph.sprite->getAlpha(), 0) << "hidden until its turn";
    }
    floater.runTo(c.labelGoneAt - 2 * EFFECT_FRAME_MS);
    for (size_t i = 0; i < floater.glyphs.size(); ++i) {
      SCOPED_TRACE(i);
      const Floater::Glyph &glyph = floater.glyphs[i];
      auto start = c.delay + 200 * static_cast<int32_t>(i);
      expectAround(glyph.shownAt, start + EFFECT_FRAME_MS);
      if (start + 1700 <= c.labelGoneAt - SLACK) {
        expectAround(glyph.removedAt, start + 1700);
      } else {
        EXPECT_EQ(glyph.removedAt, -1) << "still standing";
      }
    }
    const Floater::Glyph &last = floater.glyphs.back();
    EXPECT_EQ(last.sprite->getAlpha(), 255);
    EXPECT_EQ(last.sprite->getDisplayRect(), nullptr) << "at its own size";
    EXPECT_EQ(floater.removedAt, -1);
    floater.runTo(c.labelGoneAt + SLACK);
    expectAround(floater.removedAt, c.labelGoneAt);
  }
}

// i, r and n count the glyph sprites: a space or a character the font lacks
// makes no glyph and takes no turn.
TEST(MoneyFloater, OnlyDrawnCharactersTakeTurns) {
  EffectStage stage;
  Floater floater(stage, u"A Z B", 1, 0);
  ASSERT_EQ(floater.glyphs.size(), 2u);
  EXPECT_GT(floater.glyphs[1].builtX, floater.glyphs[0].builtX + 5)
      << "the spaces still move the pen";
  floater.runTo(400);
  expectAround(floater.glyphs[0].shownAt, EFFECT_FRAME_MS);
  expectAround(floater.glyphs[1].shownAt, 200 + EFFECT_FRAME_MS);
}

// What glyph 0 of "AB" (6 x 10, B after it) looks like at one telling
// moment of each style, relative to where it was built.
struct Look {
  int32_t dx;
  int32_t dy;
  int32_t alpha;
  float rotation;
  float scale;
};

struct StyleCase {
  int32_t style;
  int32_t at;
  Look look;
};

TEST(MoneyFloater, EachStyleMovesItsLettersItsOwnWay) {
  const std::vector<StyleCase> cases = {
      // Halfway up its rise of 100 pixels, faded in.
      {0, 510, {0, -50, 255, 0.0f, 1.0f}},
      // Half turned upright, half faded in.
      {2, 110, {0, 0, 127, 0.75f, 1.0f}},
      // Gliding up through its place, 30 below to 30 above.
      {3, 410, {0, 0, 255, 0.0f, 1.0f}},
      // Halfway in from 100 pixels to the left.
      {4, 110, {-50, 0, 127, 0.0f, 1.0f}},
      // The first letter waits while the last one comes in.
      {5, 110, {0, 0, 0, 0.0f, 1.0f}},
      // Shown at once, half grown and half turned.
      {6, 160, {0, 0, 255, 0.75f, 0.5f}},
      // Standing, after shrinking into place from thirty times its size.
      {7, 400, {0, 0, 255, 0.0f, 1.0f}},
      {8, 110, {0, 0, 255, 0.0f, 1.0f}},
      {9, 110, {0, 0, 255, 0.0f, 1.0f}},
      // A style the game does not know leaves the letters standing too.
      {12, 110, {0, 0, 255, 0.0f, 1.0f}},
  };
  for (const StyleCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    EffectStage stage;
    Floater floater(stage, u"AB", c.style, 0);
    ASSERT_EQ(floater.glyphs.size(), 2u);
    floater.runTo(c.at);
    const Floater::Glyph &glyph = floater.glyphs[0];
    EXPECT_NEAR(glyph.sprite->getX() - glyph.builtX, c.look.dx, 2);
    EXPECT_NEAR(glyph.sprite->getY() - glyph.builtY, c.look.dy, 2);
    EXPECT_NEAR(glyph.sprite->getAlpha(), c.look.alpha, 20);
    EXPECT_NEAR(glyph.sprite->getRotation(), c.look.rotation, 0.1f);
    EXPECT_NEAR(glyph.sprite->scale, c.look.scale, 0.1f);
  }
}

TEST(MoneyFloater, StyleFiveSlidesTheLastLetterInFirst) {
  EffectStage stage;
  Floater floater(stage, u"AB", 5, 0);
  floater.runTo(110);
  EXPECT_GT(floater.glyphs[1].sprite->getAlpha(), 0);
  EXPECT_LT(floater.glyphs[1].sprite->getX(), floater.glyphs[1].builtX);
}

TEST(MoneyFloater, StyleSevenStartsFromThirtyTimesItsSizeAndOffset) {
  EffectStage stage;
  Floater floater(stage, u"AB", 7, 0);
  floater.runTo(20);
  const Floater::Glyph &glyph = floater.glyphs[0];
  ASSERT_NE(glyph.builtX, 0);
  EXPECT_GT(glyph.sprite->scale, 25.0f);
  EXPECT_GT(std::abs(glyph.sprite->getX()), 25 * std::abs(glyph.builtX));
}

TEST(MoneyFloater, WithoutASpriteLabelDescriptionThereIsNoFloater) {
  struct Case {
    const char *what;
    const char *descriptions;
  };
  const std::vector<Case> cases = {
      {"missing", "<d/>"},
      {"another class", R"(<d><Sprite id="LABEL_FLOATER"/></d>)"},
      {"unregistered", R"(<d><NoSuchLabel id="LABEL_FLOATER"/></d>)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EffectStage stage;
    DialogDescriptions::instance()->document.clearChildren();
    ASSERT_TRUE(
        DialogDescriptions::instance()->document.loadText(c.descriptions));
    EXPECT_FALSE(showMoneyFloater(u"12", 0, 0, 1, 0));
  }
}

} // namespace
