/*
 * Tests a label that turns its text into one child sprite per visible glyph. Each test makes the
 * label, mostly from a small description, gives it a two-glyph font and a text, and then either
 * calls buildGlyphSprites directly or lets a draw do it. Setting a text only marks the label; the
 * next draw flags the old sprites for removal and builds new ones, while a direct build adds to
 * those already there. The results are read back from the sprite list, the child nodes and the
 * pixels of a memory surface.
 */
#include "game/day/SpriteLabel.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/graphics/RenderTask.h"
#include "tests/day/GlyphFont.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using day_test::GLYPH_A_PIXEL;
using day_test::GLYPH_B_PIXEL;
using day_test::twoGlyphFont;
using gui_test::Description;

// Its top byte is zero, so it compares equal to a masked screen pixel as it stands, while glyph
// colours need the mask first.
constexpr uint32_t BACKGROUND = 0x404040;
// What a canvas fill or copy leaves in a pixel of the screen; its alpha
// byte is not the picture's.
constexpr uint32_t RGB = 0xFFFFFF;

// A glyph sprite as drawn: its picture's top-left corner relative to the
// label and the colour it copied.
struct Placed {
  int32_t x;
  int32_t y;
  uint32_t pixel;
  bool operator==(const Placed &) const = default;
};

// Lets a failed comparison print readable values. The stream keeps its number base, so it is put
// back to decimal before the next coordinates are printed.
std::ostream &operator<<(std::ostream &out, const Placed &placed) {
  return out << "(" << placed.x << ", " << placed.y << ", " << std::hex
             << placed.pixel << std::dec << ")";
}

// Reduces the label's sprites to comparable values in list order, checking on the way that each
// hangs under the label and is anchored at its centre.
std::vector<Placed> placedGlyphs(const SpriteLabel &label) {
  std::vector<Placed> placed;
  for (const RefPtr<Sprite> &glyph : label.getGlyphSprites()) {
    EXPECT_EQ(glyph->getParent(), &label);
    EXPECT_EQ(glyph->getAnchorKind(), Sprite::ANCHOR_CENTER);
    auto *image = static_cast<MemorySurface32 *>(glyph->getImage());
    // A sprite's position is that of its anchor point, so the anchor offset is taken off to get
    // the corner. The first pixel is enough to tell an A from a B.
    placed.push_back(
        {glyph->getX() - static_cast<int32_t>(glyph->getAnchorOffsetX()),
         glyph->getY() - static_cast<int32_t>(glyph->getAnchorOffsetY()),
         image->pixelWords()[0]});
  }
  return placed;
}

// The description ends with this function, so the label has to manage without its node afterwards.
// The anchor goes into the markup unescaped and must be a plain word.
RefPtr<SpriteLabel> makeLabel(const std::string &anchor = "topleft") {
  Description description("<r><SpriteLabel anchorpoint=\"" + anchor +
                          "\"/></r>");
  return RefPtr<SpriteLabel>(new SpriteLabel(description.node()));
}

// Counts every linked child, including sprites flagged for removal that no removal walk has taken
// out yet.
int32_t childCount(const GameNode &node) {
  int32_t count = 0;
  for (GameNode *child = node.getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    ++count;
  }
  return count;
}

struct PlacementCase {
  const char *text;
  const char *anchor;
  std::vector<Placed> glyphs;
};

// Lines start at the side pad and 2 (the top pad) above the label's box;
// a line's first glyph stands at the pen, every other one at its offset,
// and the font's character spacing is never added.
TEST(SpriteLabel, PlacesOneSpritePerGlyphOfTheLaidOutLines) {
  constexpr uint32_t A = GLYPH_A_PIXEL;
  constexpr uint32_t B = GLYPH_B_PIXEL;
  const std::vector<PlacementCase> cases = {
      {"AB", "topleft", {{3, -2, A}, {8, -2, B}}},
      {" AB", "topleft", {{9, -2, A}, {14, -2, B}}},
      {"A B", "topleft", {{3, -2, A}, {13, -2, B}}},
      {"", "topleft", {}},
      {"   ", "topleft", {}},
      // A character the font lacks is skipped and moves nothing.
      {"AZB", "topleft", {{3, -2, A}, {8, -2, B}}},
      // The second line's first glyph stands at the pen again.
      {"AB\\nB", "topleft", {{3, -2, A}, {8, -2, B}, {3, 10, B}}},
      // The label's box is 30 x 10 around its centre.
      {"AB", "center", {{-12, -7, A}, {-7, -7, B}}},
  };
  RefPtr<BitmapFont> font = twoGlyphFont();
  for (const PlacementCase &c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" " + c.anchor);
    RefPtr<SpriteLabel> label = makeLabel(c.anchor);
    label->setFont(font.get());
    std::string narrow = c.text;
    // Widens char by char, which is right only while the texts are plain ASCII.
    label->setText(std::u16string(narrow.begin(), narrow.end()));
    label->buildGlyphSprites();
    EXPECT_EQ(placedGlyphs(*label), c.glyphs);
    // The children must match the list, so a build may not leave extra nodes under the label.
    EXPECT_EQ(childCount(*label), static_cast<int32_t>(c.glyphs.size()));
  }
}

// The transparency has to travel in the copied pixels: the sprite's own alpha stays at 255, or the
// glyph would be faded twice.
TEST(SpriteLabel, GlyphSpritesCopyTheGlyphsWithTheirAlpha) {
  constexpr uint32_t SEE_THROUGH_RED = 0x80FF0000;
  RefPtr<BitmapFont> font = twoGlyphFont(SEE_THROUGH_RED);
  RefPtr<SpriteLabel> label = makeLabel();
  label->setFont(font.get());
  label->setText(u"A");
  label->buildGlyphSprites();
  ASSERT_EQ(label->getGlyphSprites().size(), 1u);
  Sprite &glyph = *label->getGlyphSprites()[0];
  EXPECT_EQ(glyph.getWidth(), day_test::GLYPH_A_WIDTH);
  EXPECT_EQ(glyph.getHeight(), day_test::GLYPH_HEIGHT);
  EXPECT_EQ(glyph.getAlpha(), 255);
  auto *image = static_cast<MemorySurface32 *>(glyph.getImage());
  // The bottom-right pixel of the 6 x 10 glyph, which shows that the copy reaches the far corner.
  EXPECT_EQ(image->pixelWords()[image->pixelIndex(5, 9)], SEE_THROUGH_RED);
}

// The render walk reads a node's children only after drawing it and skips
// those flagged for removal: the glyphs a draw rebuilds show in that same
// frame, and the ones it replaced do not.
TEST(SpriteLabel, ADrawRebuildsTheGlyphsThatTheSameWalkThenDraws) {
  RefPtr<GameNode> root(new GameNode);
  RefPtr<SpriteLabel> label = makeLabel();
  RefPtr<BitmapFont> font = twoGlyphFont();
  label->setFont(font.get());
  // With the label at (20, 10), a first glyph placed at (3, -2) lands on the screen at (23, 8).
  label->setX(20);
  label->setY(10);
  GameNode::appendChild(root.get(), label.get());
  RefPtr<MemorySurface32> screen(new MemorySurface32(60, 30));
  RefPtr<Canvas> canvas(screen->createCanvas());
  auto shown = [&](int32_t x, int32_t y) {
    return screen->pixelWords()[screen->pixelIndex(x, y)] & RGB;
  };
  // The fill wipes the last frame, so a glyph seen afterwards was drawn in this one. The removal
  // walk comes after the render walk, so replaced glyphs are still linked while the scene is drawn
  // and only their flag can hide them.
  auto frame = [&] {
    canvas->setColor(Color(BACKGROUND));
    canvas->fillRect(0, 0, 60, 30);
    RenderTask::renderWalk(canvas.get(), root.get(), root.get());
    NodeRemover remover(root.get());
    remover.update(0);
  };

  label->setText(u"A");
  frame();
  // A covers x 23 to 28 and y 8 to 17.
  EXPECT_EQ(shown(23, 8), GLYPH_A_PIXEL & RGB);
  EXPECT_EQ(shown(28, 17), GLYPH_A_PIXEL & RGB);

  label->setText(u"B");
  frame();
  EXPECT_EQ(shown(23, 8), GLYPH_B_PIXEL & RGB);
  // B does not reach this corner of A's area, so the background shows here only if the old A was
  // skipped.
  EXPECT_EQ(shown(28, 17), BACKGROUND) << "the replaced A was drawn";
  EXPECT_EQ(childCount(*label), 1) << "the removal walk took the old A";

  // The held reference keeps the sprite alive, so a rebuilt one could not take over its address
  // and pass for it.
  RefPtr<Sprite> kept = label->getGlyphSprites()[0];
  frame();
  EXPECT_EQ(label->getGlyphSprites()[0], kept) << "unchanged text, no rebuild";
}

TEST(SpriteLabel, ANewFontShowsOnlyAfterTheNextTextAndDraw) {
  constexpr uint32_t BLUE = 0xFF0000FF;
  RefPtr<BitmapFont> first = twoGlyphFont();
  RefPtr<BitmapFont> second = twoGlyphFont(BLUE);
  RefPtr<MemorySurface32> screen(new MemorySurface32(8, 8));
  RefPtr<Canvas> canvas(screen->createCanvas());
  RefPtr<SpriteLabel> label = makeLabel();
  label->setFont(first.get());
  label->setText(u"A");
  // Drawing the label by itself, without a render walk, is enough to trigger the rebuild; what
  // lands on the small canvas is not looked at.
  label->draw(canvas.get());
  // Looks the sprite up anew on each call, because a rebuild replaces it.
  auto colour = [&] {
    auto *image =
        static_cast<MemorySurface32 *>(label->getGlyphSprites()[0]->getImage());
    return image->pixelWords()[0];
  };
  ASSERT_EQ(colour(), GLYPH_A_PIXEL);

  label->setFont(second.get());
  label->draw(canvas.get());
  EXPECT_EQ(colour(), GLYPH_A_PIXEL) << "a font alone rebuilds nothing";
  // The same text again still marks the label for a rebuild; there is no shortcut for equal texts.
  label->setText(u"A");
  EXPECT_EQ(colour(), GLYPH_A_PIXEL) << "nor does a text before the draw";
  label->draw(canvas.get());
  EXPECT_EQ(colour(), BLUE);
  EXPECT_EQ(label->getGlyphSprites().size(), 1u);
}

TEST(SpriteLabel, TwoBuildsKeepBothSetsUntilTheNextRebuild) {
  RefPtr<BitmapFont> font = twoGlyphFont();
  RefPtr<SpriteLabel> label = makeLabel();
  label->setFont(font.get());
  label->setText(u"AB");
  label->buildGlyphSprites();
  // A copy of the references, so that these sprites can still be asked for their flag after the
  // label has dropped them.
  std::vector<RefPtr<Sprite>> firstSet = label->getGlyphSprites();
  label->buildGlyphSprites();
  ASSERT_EQ(label->getGlyphSprites().size(), 4u);
  EXPECT_EQ(childCount(*label), 4);
  // Entries 0 and 2 are the A of the first and of the second build, at the same place.
  EXPECT_EQ(placedGlyphs(*label)[0], placedGlyphs(*label)[2]);
  for (const RefPtr<Sprite> &glyph : label->getGlyphSprites()) {
    EXPECT_FALSE(glyph->isRemoveRequested());
  }

  RefPtr<MemorySurface32> screen(new MemorySurface32(8, 8));
  RefPtr<Canvas> canvas(screen->createCanvas());
  label->draw(canvas.get());
  // A direct build also clears the mark, so this draw leaves all four sprites alone.
  EXPECT_EQ(label->getGlyphSprites().size(), 4u) << "built, so not dirty";
  label->setText(u"B");
  label->draw(canvas.get());
  EXPECT_EQ(label->getGlyphSprites().size(), 1u);
  for (const RefPtr<Sprite> &glyph : firstSet) {
    EXPECT_TRUE(glyph->isRemoveRequested());
  }
}

// Both ways to a build, the draw and the direct call, must cope with a text but no font.
TEST(SpriteLabel, WithoutAFontNothingIsBuilt) {
  RefPtr<SpriteLabel> label = makeLabel();
  label->setText(u"AB");
  RefPtr<MemorySurface32> screen(new MemorySurface32(8, 8));
  RefPtr<Canvas> canvas(screen->createCanvas());
  label->draw(canvas.get());
  label->buildGlyphSprites();
  EXPECT_TRUE(label->getGlyphSprites().empty());
  EXPECT_EQ(label->getFirstChild(), nullptr);
}

// A description file's glyph may lie partly or wholly outside the font's
// image, or the image may be missing: its sprite keeps the glyph's size and
// copies what there is.
TEST(SpriteLabel, AGlyphOutsideTheFontImageCopiesWhatThereIs) {
  RefPtr<BitmapFont> font = twoGlyphFont();
  // Sprite pixel (x, y) comes from image pixel (x + 8, y - 4). So (0, 4) reads (8, 0), which has
  // B's colour, (2, 4) maps to (10, 0) and (0, 0) to (8, -4), above the image; the last two must
  // stay 0.
  font->glyphs['A'].rect = {8, -4, 6, 20};
  font->glyphs['B'].rect = {400, 400, 3, 3};
  RefPtr<SpriteLabel> label = makeLabel();
  label->setFont(font.get());
  label->setText(u"AB");
  label->buildGlyphSprites();
  ASSERT_EQ(label->getGlyphSprites().size(), 2u);
  auto *image =
      static_cast<MemorySurface32 *>(label->getGlyphSprites()[0]->getImage());
  EXPECT_EQ(image->getWidth(), 6);
  EXPECT_EQ(image->pixelWords()[image->pixelIndex(0, 4)], GLYPH_B_PIXEL);
  EXPECT_EQ(image->pixelWords()[image->pixelIndex(2, 4)], 0u);
  EXPECT_EQ(image->pixelWords()[image->pixelIndex(0, 0)], 0u);

  font->image = nullptr;
  // This build adds to the two sprites already there, so the new A is at index 2.
  label->buildGlyphSprites();
  ASSERT_EQ(label->getGlyphSprites().size(), 4u) << "blank, but placed";
  image =
      static_cast<MemorySurface32 *>(label->getGlyphSprites()[2]->getImage());
  EXPECT_EQ(image->pixelWords()[image->pixelIndex(0, 4)], 0u);
}

TEST(SpriteLabel, IsMadeByItsClassNameAsALabel) {
  Description description(
      R"(<r><SpriteLabel anchorpoint="center" text="AB" alignh="center"/></r>)");
  RefPtr<RefCounted> made(
      ClassRegistry::instance().createFromNode(description.node()));
  ASSERT_TRUE(made);
  EXPECT_TRUE(isKindOf(made.get(), &SpriteLabel::typeRecord));
  EXPECT_TRUE(isKindOf(made.get(), &Label::typeRecord));
  auto *label = static_cast<SpriteLabel *>(made.get());
  EXPECT_EQ(label->getText(), u"AB");
  EXPECT_EQ(label->getAnchorKind(), Sprite::ANCHOR_CENTER);
  // The description names no font, so one has to be set before the label can show glyphs.
  EXPECT_EQ(label->getFont(), nullptr);
}

} // namespace
