/*
 * Loads fonts from small XML descriptions written to a temporary folder, then checks the glyph
 * metrics, the measured text widths and the columns that drawing really paints. The glyph
 * rectangles in the font image are filled with one solid colour each, so a glyph can be found
 * again on the target by its colour. Measuring and drawing should agree on one pen path: side
 * padding first, then each glyph's advance, with the first glyph's offset taken off. The
 * description and the image have to be in place before a font is loaded.
 */
#include "engine/gui/BitmapFont.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/resources/ReadMode.h"
#include "tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0xFF0000FF;
// Every byte is 0x80, so the same fill serves as half coverage and as half alpha.
constexpr uint32_t HALF_GREY = 0x80808080;

// The worked example: A (width 10, offsetx 2), B (w 12, width 9), charspacing
// 1, sidepad 3; the apostrophe is the second entry named by a double quote.
constexpr const char *EXAMPLE = R"(<font>
  <Node id="charsetinfo" sidepad="3" charspacing="1" spacewidth="4" toppad="2"/>
  <Vector id="charset">
    <Glyph id="A" x="0" y="0" w="8" h="10" width="10" offsetx="2"/>
    <Glyph id="B" x="9" y="0" w="12" h="10" width="9" offsetx="#1"/>
    <Glyph id="&quot;" x="22" y="0" w="2" h="10" width="3"/>
    <Glyph id="&quot;" x="25" y="0" w="1" h="7" width="2"/>
  </Vector>
</font>)";

// The cast is unchecked, so the surface must be a 32-bit one.
uint32_t pixelAt(Surface *surface, int32_t x, int32_t y) {
  return static_cast<MemorySurface32 *>(surface)
      ->pixelWords()[surface->pixelIndex(x, y)];
}

// The right and bottom edges are exclusive, and nothing is clipped: the rectangle must lie inside
// the surface.
void fill(Surface *surface, const Rect &rect, uint32_t pixel) {
  for (int32_t y = rect.y; y < rect.y + rect.h; ++y) {
    for (int32_t x = rect.x; x < rect.x + rect.w; ++x) {
      static_cast<MemorySurface32 *>(surface)
          ->pixelWords()[surface->pixelIndex(x, y)] = pixel;
    }
  }
}

// The leftmost and rightmost columns of row y that hold the pixel.
std::pair<int32_t, int32_t> columnsOf(Surface *surface, int32_t y,
                                      uint32_t pixel) {
  // The pair stays at -1, -1 when no pixel matches. The match is exact, alpha included, and gaps
  // between the two ends go unnoticed.
  std::pair<int32_t, int32_t> found{-1, -1};
  for (int32_t x = 0; x < surface->getWidth(); ++x) {
    if (pixelAt(surface, x, y) == pixel) {
      found.first = found.first < 0 ? x : found.first;
      found.second = x;
    }
  }
  return found;
}

class BitmapFontTest : public ::testing::Test {
protected:
  BitmapFontTest() {
    folder.write("fonts/example.xml", EXAMPLE);
    fill(image.get(), {0, 0, 8, 10}, RED);
    // Column 8 stays clear between the two glyphs, just as the description leaves it.
    fill(image.get(), {9, 0, 12, 10}, BLUE);
  }

  RefPtr<BitmapFont> loadExample(bool coverage) {
    RefPtr<BitmapFont> font(new BitmapFont);
    // 0x123456 is the font's own colour, which drawColor returns for a font loaded without
    // coverage; with coverage the colour passed in wins.
    font->load(image.get(), "fonts/example.xml", coverage, Color(0x123456),
               ReadMode::DEFAULT);
    return font;
  }

  TemporaryFolder folder;
  RefPtr<Surface> image = makeMemorySurface32(32, 10);
  RefPtr<Surface> target = makeMemorySurface32(200, 80);
  // The canvas is made from the target, so it has to be declared after it.
  RefPtr<Canvas> canvas = target->createCanvas();
};

TEST_F(BitmapFontTest, MeasuresTheWorkedExampleAndItsEdges) {
  RefPtr<BitmapFont> font = loadExample(false);
  struct Case {
    std::u16string text;
    int32_t width;
  };
  // In "AB", A advances 10 + 1 and loses its offset of 2 as the first glyph, which makes 9. B is
  // last and counts its offset 1 plus its image width 12, more than its advance of 10. With a
  // final 1 and two side pads of 3 the sum is 9 + 13 + 1 + 6 = 29. Empty text keeps just the two
  // pads.
  const Case cases[] = {
      {u"AB", 29},
      {u"", 6},
      {u" ", 4 + 1 + 6},
      {u"A", 11 - 2 + 1 + 6},
      // After a space A is not first: no offset is taken off.
      {u" A", 5 + 11 + 1 + 6},
      // A glyphless last character: A counts by its width alone.
      {u"A\x01", 10 - 2 + 1 + 6},
      {u"\x01\x01", 6},
      // The low byte picks the glyph: U+0141 is A, U+0120 a space.
      {u"\u0141B", 29},
      {u"A\u0120B", 9 + 5 + 13 + 1 + 6},
  };
  for (const Case &c : cases) {
    // Each 16-bit character is cut to its low byte here, which is enough for a label.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(font->measureWidth(c.text), c.width);
  }
}

TEST_F(BitmapFontTest, DrawsTheWorkedExampleWhereItsPenGoes) {
  RefPtr<BitmapFont> font = loadExample(false);
  font->drawText(canvas.get(), u"AB", 100, 50);
  // The pen starts at 100 + 3, and A's offset is taken off, so its 8 columns are 103 to 110.
  // Advancing by 9 brings the pen to 112 for B.
  EXPECT_EQ(columnsOf(target.get(), 50, RED), std::make_pair(103, 110));
  // B at 112 plus its offset of 1.
  EXPECT_EQ(columnsOf(target.get(), 50, BLUE), std::make_pair(113, 124));
  EXPECT_EQ(columnsOf(target.get(), 59, BLUE), std::make_pair(113, 124));
  EXPECT_EQ(columnsOf(target.get(), 60, BLUE), std::make_pair(-1, -1))
      << "y is the top of the glyphs";

  fill(target.get(), {0, 0, 200, 80}, 0);
  font->drawText(canvas.get(), u"\x01 A", 100, 20);
  // The glyphless character moves nothing, the space moves the pen from 103 to 108, and the offset
  // of 2 puts A at 110.
  EXPECT_EQ(columnsOf(target.get(), 20, RED), std::make_pair(110, 117))
      << "behind a space and a glyphless character A takes its offset";
}

TEST_F(BitmapFontTest, ReadsItsMetricsAndGlyphs) {
  RefPtr<BitmapFont> font = loadExample(false);
  EXPECT_EQ(font->getSidePad(), 3);
  EXPECT_EQ(font->getTopPad(), 2);
  EXPECT_EQ(font->getBottomPad(), 0);
  // The example gives no line height, so the last quote entry's 7 stands, although A and B are 10
  // high.
  EXPECT_EQ(font->getLineHeight(), 7) << "the last entry's height";
  EXPECT_EQ(font->getKind(), 2);
  EXPECT_TRUE(font->hasGlyph(' '));
  EXPECT_TRUE(font->hasGlyph('"'));
  EXPECT_EQ(font->glyphs['"'].rect, (Rect{22, 0, 2, 10}));
  EXPECT_TRUE(font->hasGlyph('\''));
  EXPECT_EQ(font->glyphs['\''].rect, (Rect{25, 0, 1, 7}));
  EXPECT_FALSE(font->hasGlyph('C'));
  EXPECT_EQ(font->glyphs['B'].offsetx, 1) << "hexadecimal after #";

  folder.write("fonts/tall.xml", R"(<font>
    <Node id="charsetinfo"><Integer id="lineheight" value="14"/></Node>
    <Vector id="charset"><Glyph id="A" h="9"/></Vector></font>)");
  RefPtr<BitmapFont> tall(new BitmapFont);
  tall->load(image.get(), "fonts/tall.xml", false, Color(0), 0);
  // An explicit line height wins over the glyph's height of 9.
  EXPECT_EQ(tall->getLineHeight(), 14);
}

TEST_F(BitmapFontTest, AMissingDescriptionGivesAnEmptyFont) {
  for (const char *name : {"", "fonts/missing.xml"}) {
    SCOPED_TRACE(name);
    RefPtr<BitmapFont> font(new BitmapFont);
    font->load(image.get(), name, false, Color(0), ReadMode::DEFAULT);
    // Text measures 0 here, not the 6 of a loaded font, because no side padding was read either.
    EXPECT_EQ(font->measureWidth(u"AB"), 0);
    EXPECT_EQ(font->getLineHeight(), 0);
    font->drawText(canvas.get(), u"AB", 10, 10);
    EXPECT_EQ(columnsOf(target.get(), 10, RED), std::make_pair(-1, -1));
  }
}

TEST_F(BitmapFontTest, ACoverageMapPaintsInTheCanvasColour) {
  fill(image.get(), {0, 0, 8, 10}, HALF_GREY);
  RefPtr<BitmapFont> plain = loadExample(false);
  RefPtr<BitmapFont> covered = loadExample(true);
  EXPECT_EQ(plain->drawColor(Color(0x00FF00)).value, 0x123456u);
  EXPECT_EQ(covered->drawColor(Color(0x00FF00)).value, 0x00FF00u);

  canvas->setColor(Color(0x00FF00));
  // Drawing from 0 puts A at columns 3 to 10 and B at 13 to 24, which is where the columns probed
  // below come from.
  covered->drawText(canvas.get(), u"AB", 0, 0);
  // The canvas's own blend decides the last bit; the font only decides
  // what is painted where, and in which colour.
  auto green = [&](int32_t x) {
    uint32_t pixel = pixelAt(target.get(), x, 0);
    EXPECT_EQ(pixel & 0xFF00FF, 0u) << "only green at " << x;
    return static_cast<int>(pixel >> 8 & 0xFF);
  };
  EXPECT_NEAR(green(3), 0x80, 4) << "A half covered";
  EXPECT_NEAR(green(13), 0xFF, 4) << "B fully covered";
  EXPECT_EQ(green(2), 0) << "inside the side padding";
  EXPECT_EQ(green(25), 0) << "past B";
}

TEST_F(BitmapFontTest, GlyphAlphaRisesInTheTargetButNotOnSixteenBits) {
  fill(image.get(), {0, 0, 8, 10}, HALF_GREY);
  RefPtr<BitmapFont> font = loadExample(false);
  font->drawText(canvas.get(), u"AB", 0, 0);
  // The target began with alpha 0, and the glyph's own alpha is what arrives there.
  EXPECT_EQ(pixelAt(target.get(), 3, 0) >> 24, 0x80u);
  EXPECT_EQ(pixelAt(target.get(), 13, 0) >> 24, 0xFFu);

  RefPtr<MemorySurface16> deep = makeMemorySurface16(40, 10);
  // The marker sits where B's first column will land. If the pixel were not painted, an unchanged
  // marker would prove nothing, hence the second check on the colour word.
  deep->getAlphaBytes()[deep->pixelIndex(13, 0)] = 0x22;
  RefPtr<Canvas> deepCanvas = deep->createCanvas();
  font->drawText(deepCanvas.get(), u"AB", 0, 0);
  EXPECT_EQ(deep->getAlphaBytes()[deep->pixelIndex(13, 0)], 0x22);
  EXPECT_NE(deep->pixelWords()[deep->pixelIndex(13, 0)], 0) << "B is drawn";
}

// Numbers no font tool writes, as a damaged or hostile file holds them.
TEST_F(BitmapFontTest, AbsurdNumbersNeitherOverflowNorReachOutsideTheImage) {
  // C starts inside the 32 x 10 image but runs past it: just its top left 2 x 2 pixels exist.
  folder.write("fonts/absurd.xml", R"(<font>
    <Node id="charsetinfo" sidepad="2147483647" charspacing="-2147483648"/>
    <Vector id="charset">
      <Glyph id="A" x="2147483647" y="-2147483648" w="2147483647" h="99" width="2147483647"/>
      <Glyph id="B" x="-5" y="-5" w="-7" h="2147483647" width="-2147483648" offsetx="2147483647"/>
      <Glyph id="C" x="30" y="8" w="40" h="40" width="1"/>
    </Vector></font>)");
  RefPtr<BitmapFont> font(new BitmapFont);
  font->load(image.get(), "fonts/absurd.xml", true, Color(0), 0);
  for (const std::u16string &text :
       {std::u16string(u"AAAA"), std::u16string(u"BBBB"),
        std::u16string(u"ABCABC"), std::u16string(u"C C")}) {
    // The results are dropped because these calls only have to return. The second draw puts the
    // position itself at the ends of the 32-bit range.
    font->measureWidth(text);
    font->drawText(canvas.get(), text, 0, 0);
    font->drawText(canvas.get(), text, -2147483647, 2147483647);
  }
  // Four such advances cannot fit in 32 bits, so the width stops at the largest value instead of
  // wrapping.
  EXPECT_EQ(font->measureWidth(u"AAAA"), std::numeric_limits<int32_t>::max());
}

} // namespace
