/*
 * Checks how a Label turns text into lines, positions, a size and pixels, and how it reads its
 * description. In the fixture font a letter moves the pen by 10, so n letters measure 10n + 1 and
 * expected widths can be worked out by hand. setText does the layout, so the table tests set wrap
 * style, alignment and autoFitSize before it and read the getters afterwards. SCOPED_TRACE names
 * the row that failed.
 */
#include "engine/gui/Label.h"
#include "engine/core/ClassRegistry.h"
#include "engine/graphics/Canvas.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gui_test;

namespace {

using Lines = std::vector<std::u16string>;

struct BreakCase {
  const char *what;
  int32_t wrap;
  int32_t width;
  std::u16string text;
  Lines expected;
};

TEST(LabelTest, LinesByWrapStyle) {
  // The limits follow from 10n + 1. "one two" is 71 and fits in 72, but the space after it makes
  // 81, so an empty second line opens. At width 35, "abc" is 31 and "abcd" 41, hence three letters
  // per line. At width 60, "ab..." is 51 and "abc..." 61; at 20 the dots alone are 31 and are
  // still shown.
  const std::vector<BreakCase> cases = {
      {"written line break", Label::WRAP_NONE, 100, u"a\\nb", {u"a", u"b"}},
      {"empty pieces stay",
       Label::WRAP_NONE,
       100,
       u"a\n\nb\n",
       {u"a", u"", u"b", u""}},
      {"wrap at the last space that fits",
       Label::WRAP_WORDWRAP,
       100,
       u"one two three",
       {u"one two", u"three"}},
      {"a fitting piece loses its leading spaces",
       Label::WRAP_WORDWRAP,
       100,
       u"   ab",
       {u"ab"}},
      {"a trailing space after a full line",
       Label::WRAP_WORDWRAP,
       72,
       u"one two ",
       {u"one two", u""}},
      {"a word wider than the box is cut",
       Label::WRAP_WORDWRAP,
       35,
       u"abcdefgh",
       {u"abc", u"def", u"gh"}},
      {"width 0 takes one character per line",
       Label::WRAP_WORDWRAP,
       0,
       u"ab cd",
       {u"a", u"b", u"c", u"d", u""}},
      {"truncate keeps a line that fits",
       Label::WRAP_TRUNCATE,
       60,
       u"ab",
       {u"ab"}},
      {"truncate to the longest prefix",
       Label::WRAP_TRUNCATE,
       60,
       u"abcdefgh",
       {u"ab..."}},
      {"truncate when not even the dots fit",
       Label::WRAP_TRUNCATE,
       20,
       u"abcdefgh",
       {u"..."}},
  };
  RefPtr<BitmapFont> font = fixtureFont();
  for (const BreakCase &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<Label> label(new Label(0, 0, c.width, 10, font.get(), 0));
    label->setWrapStyle(c.wrap);
    label->setText(c.text);
    EXPECT_EQ(label->getLines(), c.expected);
    // The wrapping styles must replace the initial height of 10 with one counted from the lines:
    // 15 for one line and 14 for each further one, so three lines give 43.
    if (c.wrap != Label::WRAP_NONE) {
      int32_t n = static_cast<int32_t>(c.expected.size());
      EXPECT_EQ(label->getHeight(), FONT_BOTTOM_PAD +
                                        (n - 1) * FONT_LINE_HEIGHT +
                                        FONT_GLYPH_HEIGHT);
    }
  }
}

struct PlaceCase {
  const char *what;
  int32_t alignH;
  int32_t alignV;
  std::vector<std::pair<float, float>> positions;
};

TEST(LabelTest, PlacementInAFixedBox) {
  // "a" measures 11, "abc" 31, in a box of 100 x 50.
  const std::vector<PlaceCase> cases = {
      {"top left", 0, 0, {{0, 0}, {0, 14}}},
      {"centre", 1, 1, {{44, 12}, {34, 26}}},
      {"bottom right", 2, 2, {{89, 24}, {69, 38}}},
  };
  RefPtr<BitmapFont> font = fixtureFont();
  for (const PlaceCase &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<Label> label(new Label(0, 0, 100, 50, font.get(), 0));
    label->autoFitSize = false;
    label->setAlignH(c.alignH);
    label->setAlignV(c.alignV);
    label->setText(u"a\nabc");
    EXPECT_EQ(label->getLinePositions(), c.positions);
    EXPECT_EQ(label->getWidth(), 100);
    EXPECT_EQ(label->getHeight(), 50);
  }
}

TEST(LabelTest, AutoFitFollowsTheText) {
  RefPtr<BitmapFont> font = fixtureFont();
  // In a box 0 wide, centring puts "a" at -5 and "abc" at -15. Auto fit then moves both right by
  // 15, to 10 and 0, and makes the label 1 wider than its widest line.
  RefPtr<Label> label(new Label(0, 0, 0, 0, font.get(), 0));
  label->setAlignH(Label::ALIGN_CENTER);
  label->setText(u"a\nabc");
  // The widest line starts at 0; the bounds keep the unshifted start.
  std::vector<std::pair<float, float>> expected = {{10, 0}, {0, 14}};
  EXPECT_EQ(label->getLinePositions(), expected);
  EXPECT_EQ(label->getTextBounds(), (Rect{-15, 0, 31, 29}));
  EXPECT_EQ(label->getWidth(), 32);
  EXPECT_EQ(label->getHeight(), 29);

  // Setting the vertical alignment refits the width and leaves the height at 5; setting the
  // horizontal one does the reverse. Going back to 5 x 5 in between shows each effect alone.
  label->setSize(5, 5);
  label->setAlignV(Label::ALIGN_START);
  EXPECT_EQ(label->getWidth(), 32);
  EXPECT_EQ(label->getHeight(), 5);
  label->setSize(5, 5);
  label->setAlignH(Label::ALIGN_START);
  EXPECT_EQ(label->getWidth(), 5);
  EXPECT_EQ(label->getHeight(), 29);

  // An unchanged text is not laid out again.
  label->setSize(5, 5);
  // The written backslash and n become the line break the label already holds, so this counts as
  // the same text and the width does not return to 32.
  label->setText(u"a\\nabc");
  EXPECT_EQ(label->getWidth(), 5);
}

TEST(LabelTest, BufferRendersTheTextAndEmptyTextsDropIt) {
  RefPtr<BitmapFont> font = fixtureFont();
  RefPtr<Label> fitted(new Label(0, 0, 0, 0, font.get(), 0));
  fitted->setText(u"ab");
  Surface *buffer = fitted->getImage();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->getWidth(), 21);
  EXPECT_EQ(buffer->getHeight(), 15);
  // The second letter starts at column 10, so column 12 has ink and column 9 is the gap before it.
  EXPECT_EQ(pixelAt(static_cast<MemorySurface32 &>(*buffer), 12, 5), FONT_INK);
  EXPECT_EQ(pixelAt(static_cast<MemorySurface32 &>(*buffer), 9, 5), 0u);

  // For its size an empty text still counts as one line, 0 + 1 wide; a label of fixed size keeps
  // its box.
  fitted->setText(u"");
  EXPECT_EQ(fitted->getImage(), nullptr);
  EXPECT_EQ(fitted->getWidth(), 1);
  EXPECT_EQ(fitted->getHeight(), FONT_BOTTOM_PAD + FONT_GLYPH_HEIGHT);

  RefPtr<Label> fixed(new Label(0, 0, 80, 30, font.get(), 0));
  fixed->autoFitSize = false;
  fixed->setText(u"ab");
  ASSERT_NE(fixed->getImage(), nullptr);
  EXPECT_EQ(fixed->getImage()->getWidth(), 80);
  fixed->setText(u"");
  EXPECT_EQ(fixed->getImage(), nullptr);
  EXPECT_EQ(fixed->getWidth(), 80);
  EXPECT_EQ(fixed->getHeight(), 30);
}

TEST(LabelTest, UnbufferedLabelDrawsAtItsPosition) {
  RefPtr<BitmapFont> font = fixtureFont();
  RefPtr<Label> label(new Label(5, 4, 0, 0, font.get(), 0));
  // Switched off before setText, which would otherwise render the buffer.
  label->buffered = false;
  label->setText(u"a");
  EXPECT_EQ(label->getImage(), nullptr);
  RefPtr<MemorySurface32> target = filledSurface(30, 30, 0);
  RefPtr<Canvas> canvas(target->createCanvas());
  label->draw(canvas.get());
  EXPECT_EQ(pixelAt(*target, 5, 4), FONT_INK);
  EXPECT_EQ(pixelAt(*target, 4, 4), 0u);
  EXPECT_EQ(canvas->getFont(), nullptr);
}

TEST(LabelTest, WithoutAFontNothingIsLaidOutOrDrawn) {
  RefPtr<Label> label(new Label(0, 0, 40, 20, nullptr, Label::WRAP_WORDWRAP));
  label->setText(u"some words");
  EXPECT_TRUE(label->getLines().empty());
  EXPECT_EQ(label->getImage(), nullptr);
  RefPtr<MemorySurface32> target = filledSurface(10, 10, 0);
  RefPtr<Canvas> canvas(target->createCanvas());
  label->draw(canvas.get());
  EXPECT_EQ(pixelAt(*target, 0, 0), 0u);
}

struct DescriptionCase {
  const char *xml;
  int32_t wrap;
  bool autoFit;
  int32_t alignH;
  int32_t alignV;
  std::u16string text;
};

TEST(LabelTest, DescriptionKeys) {
  // A text attribute wins over value. Word wrap without autofitsize turns auto fit off, while the
  // unknown word "wrapped" leaves it on with wrap style 0. An unknown alignv also falls back to 0,
  // and a textid that Properties lacks gives an empty text.
  const std::vector<DescriptionCase> cases = {
      {R"(<Label font="f" section="s" text="hi" value="no"/>)", 0, true, 0, 0,
       u"hi"},
      {R"(<Label wrapstyle="wordwrap" alignh="right" alignv="middle" value="v"/>)",
       2, false, 2, 0, u"v"},
      {R"(<Label wrapstyle="truncate" autofitsize="true" alignv="bottom"/>)", 1,
       true, 0, 2, u""},
      {R"(<Label wrapstyle="wrapped" textid="GREETING"/>)", 0, true, 0, 0,
       u"Hello"},
      {R"(<Label textid="MISSING"/>)", 0, true, 0, 0, u""},
  };
  ResourceScope resources;
  RefPtr<BitmapFont> font = fixtureFont();
  resources.add("s", "f", font.get());
  Properties::instance()->setText("GREETING", u"Hello");
  for (const DescriptionCase &c : cases) {
    SCOPED_TRACE(c.xml);
    Description description(std::string("<r>") + c.xml + "</r>");
    RefPtr<RefCounted> made(
        ClassRegistry::instance().createFromNode(description.node()));
    ASSERT_TRUE(isKindOf(made.get(), &Label::typeRecord));
    auto *label = static_cast<Label *>(made.get());
    EXPECT_EQ(label->getWrapStyle(), c.wrap);
    EXPECT_EQ(label->autoFitSize, c.autoFit);
    EXPECT_EQ(label->getAlignH(), c.alignH);
    EXPECT_EQ(label->getAlignV(), c.alignV);
    EXPECT_EQ(label->getText(), c.text);
  }
  // No setText follows, so a width of 31 + 1 proves that the constructor itself finds the font and
  // lays out the text.
  Description withFont(R"(<r><Label font="f" section="s" text="abc"/></r>)");
  RefPtr<Label> label(new Label(withFont.node()));
  EXPECT_EQ(label->getFont(), font.get());
  EXPECT_EQ(label->getWidth(), 32);
}

} // namespace
