/*
 * Checks how StyleLabel turns tagged text into lines of positioned runs and then into a single
 * image. RichTextResources supplies the fonts, pictures and labels. Layout tests compare the
 * output of runsOf(), which writes each run as text@x,y, with a space between runs and a bar
 * between lines. Later tests read pixels of the composed image, and the last one makes a label
 * through the class registry.
 */
#include "engine/core/ClassRegistry.h"
#include "tests/gui/RichTextSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rich_text_test;

namespace {

struct LayoutCase {
  const char *what;
  std::string attributes;
  const char16_t *text;
  std::string runs;
  int32_t width;
  int32_t height;
};

TEST(StyleLabel, Layouts) {
  // In the plain font a run of n letters is 10n + 2 wide, a space adds 10, and lines are 14 apart
  // and 12 high. So "a bb" puts bb at 12 + 10 = 22 and ends at 44, and two lines take 14 + 12 =
  // 26. When truncating at 80, "bbbbbb" would end at 32 + 62 = 94, while "b..." ends at 74. At 60
  // not even "b..." fits after "aaaaa", so that run becomes "aa...", 52 wide.
  const std::vector<LayoutCase> cases = {
      {"auto-fit to one line", "", u"a bb", "a@0,0 bb@22,0", 44, 12},
      {"spaces at a line's start do not move the pen", "", u"  a\n b",
       "a@0,0|b@0,14", 12, 26},
      {"written line break", "", u"a\\nb", "a@0,0|b@0,14", 12, 26},
      {"only tags: one glyph high, one pixel wide", "", u"[b][/b]", "", 1, 12},
      {"the last line is not centred", "width=\"100\" alignh=\"center\"", u"a",
       "a@0,0", 100, 12},
      {"a finished line is centred", "width=\"100\" alignh=\"center\"", u"a\n",
       "a@44,0|", 100, 26},
      {"right aligned", "width=\"100\" alignh=\"right\"", u"aa\n", "aa@78,0|",
       100, 26},
      {"word wrap", "width=\"60\" wrapstyle=\"wordwrap\"", u"aa bb cc",
       "aa@0,0 bb@32,0|cc@0,14", 60, 26},
      {"a word wider than the label disappears",
       "width=\"30\" wrapstyle=\"wordwrap\"", u"aaaaa b", "b@0,0", 30, 12},
      {"truncate: first letter and dots, the rest dropped",
       "width=\"80\" wrapstyle=\"truncate\"", u"aa bbbbbb cc\nd",
       "aa@0,0 b...@32,0|d@0,14", 80, 26},
      {"truncate shortens the run before",
       "width=\"60\" wrapstyle=\"truncate\"", u"aaaaa bbb", "aa...@0,0", 60,
       12},
      {"truncate with no run before on the line",
       "width=\"5\" wrapstyle=\"truncate\"", u"abc", "", 5, 12},
      {"escaped bracket", "", u"\\[b] c", "[b]@0,0 c@42,0", 54, 12},
      {"unclosed bracket at the end", "", u"ab [col", "ab@0,0", 22, 12},
      {"unclosed value at the end", "", u"ab [tabs=4", "ab@0,0", 22, 12},
      {"a bracket as the last character", "", u"ab[", "ab@0,0", 22, 12},
  };
  RichTextResources resources;
  for (const LayoutCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own label, because an auto-fitted width is carried over to the next
    // text.
    RefPtr<StyleLabel> label = resources.label(c.attributes);
    label->setText(c.text);
    EXPECT_EQ(runsOf(*label), c.runs);
    EXPECT_EQ(label->getWidth(), c.width);
    EXPECT_EQ(label->getHeight(), c.height);
  }
}

TEST(StyleLabel, SecondLayoutReadsTheEscapeTheSameWay) {
  RichTextResources resources;
  RefPtr<StyleLabel> label = resources.label();
  label->setText(u"\\[br]x");
  EXPECT_EQ(runsOf(*label), "[br]x@0,0");
  // Layout must leave the stored text alone. If the first pass had used up the backslash, this one
  // would read [br] as a tag instead of letters.
  label->layout();
  EXPECT_EQ(runsOf(*label), "[br]x@0,0");
  EXPECT_EQ(label->getText(), u"\\[br]x");
}

TEST(StyleLabel, AutoFitGrowsButNeverShrinks) {
  RichTextResources resources;
  RefPtr<StyleLabel> label = resources.label();
  label->setText(u"aaaa\nb");
  EXPECT_EQ(label->getWidth(), 42);
  EXPECT_EQ(label->getHeight(), 26);
  label->setText(u"b");
  // Only the width is kept, at 4 * 10 + 2 = 42 from the longer text; the height follows the new
  // text down to one line.
  EXPECT_EQ(label->getWidth(), 42);
  EXPECT_EQ(label->getHeight(), 12);
}

// An image that straddles the end of the text on a line with no free
// space left, and a picture wider than the label under word wrap: both
// layouts end.
TEST(StyleLabel, ImageAvoidanceEnds) {
  RichTextResources resources;
  RefPtr<StyleLabel> straddled =
      resources.label("width=\"60\" alignh=\"right\"");
  straddled->setText(u"aaaa[image=picture,images,center,multi]\nb");
  EXPECT_EQ(runsOf(*straddled), "aaaa@0,0|b@0,14");

  RefPtr<StyleLabel> wrapped =
      resources.label("width=\"100\" wrapstyle=\"wordwrap\"");
  wrapped->setText(u"[image=wide,images,left,multi]a b");
  // Each word is pushed past the picture and wraps until it is below it.
  EXPECT_EQ(runsOf(*wrapped), "|||a@0,42 b@22,42");
}

TEST(StyleLabel, WithoutAFontNothingIsShown) {
  gui_test::Description description(
      "<r><StyleLabel width=\"40\" text=\"a [color=ff]b\"/></r>");
  RefPtr<StyleLabel> label(new StyleLabel(description.node()));
  // Tags are still read when no font is set: the text gives no runs, yet the colour tag takes
  // effect.
  EXPECT_EQ(runsOf(*label), "");
  EXPECT_EQ(label->getColor(), 0xFFu);
  EXPECT_EQ(label->getHeight(), 1);
}

TEST(StyleLabel, RunsAndImagesComposedIntoOneImage) {
  RichTextResources resources;
  RefPtr<StyleLabel> label = resources.label("width=\"100\"");
  label->setText(u"a [image=picture,images,right,multi]");
  auto *image = static_cast<MemorySurface32 *>(label->getImage());
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->getWidth(), 100);
  ASSERT_EQ(image->getHeight(), 12);
  // The glyph's ink, the picture, and nothing between them.
  EXPECT_EQ(gui_test::pixelAt(*image, 1, 1) >> 24, 0xFFu);
  // A zero pixel is fully transparent, so the gap shows what lies behind the label instead of a
  // filled background.
  EXPECT_EQ(gui_test::pixelAt(*image, 50, 1), 0u);
  EXPECT_EQ(gui_test::pixelAt(*image, 80, 5), PICTURE_PIXEL);
}

struct AlignCase {
  const char *align;
  // Of the room the line leaves under the glyph, in halves.
  int32_t halvesDown;
};

// A plain word after a tall one, on the tall font's line: it stands whole
// at the top, middle or bottom of the line.
TEST(StyleLabel, RunsAlignWithinTheirLinesHeight) {
  const AlignCase cases[] = {{"top", 0}, {"center", 1}, {"bottom", 2}};
  RichTextResources resources;
  // What is left of the tall line once a plain glyph stands in it. Centring takes half of this,
  // rounded down when it is odd.
  int32_t room = resources.tall->getLineHeight() - gui_test::FONT_GLYPH_HEIGHT;
  for (const AlignCase &c : cases) {
    SCOPED_TRACE(c.align);
    int32_t down = room * c.halvesDown / 2;
    RefPtr<StyleLabel> label = resources.label("width=\"100\"");
    // The tall B sets the line's height and the plain a is the run under test. The closing newline
    // finishes the line and adds an empty second one, hence the two lines expected below.
    std::string text =
        std::string("[font=tall,fonts]B[/font] [alignv=") + c.align + "]a\n";
    // Widening char by char gives correct UTF-16 only because the text is plain ASCII.
    label->setText(std::u16string(text.begin(), text.end()));
    ASSERT_EQ(label->getLines().size(), 2u);
    ASSERT_EQ(label->getLines()[0]->runs.size(), 2u);
    const Label &word = *label->getLines()[0]->runs[1];
    EXPECT_EQ(word.getY(), down);
    auto *image = static_cast<MemorySurface32 *>(label->getImage());
    ASSERT_NE(image, nullptr);
    // The glyph's first and last rows are both drawn, and nothing under it.
    int32_t x = word.getX() + 1;
    EXPECT_EQ(gui_test::pixelAt(*image, x, down) >> 24, 0xFFu);
    EXPECT_EQ(
        gui_test::pixelAt(*image, x, down + gui_test::FONT_GLYPH_HEIGHT - 1) >>
            24,
        0xFFu);
    // The row under the glyph may lie past the image's last row, so it is read only where it
    // exists.
    if (down + gui_test::FONT_GLYPH_HEIGHT < image->getHeight()) {
      EXPECT_EQ(
          gui_test::pixelAt(*image, x, down + gui_test::FONT_GLYPH_HEIGHT), 0u);
    }
  }
}

TEST(StyleLabel, DescriptionAndRegistration) {
  RichTextResources resources;
  gui_test::Description description(
      "<r><StyleLabel font=\"plain\" section=\"fonts\" width=\"100\" "
      "wrapstyle=\"bogus\" alignv=\"bottom\" alignh=\"right\" "
      "value=\"a\"/></r>");
  RefPtr<RefCounted> made(
      ClassRegistry::instance().createFromNode(description.node()));
  // The static_cast below does not check the type, so the test has to stop here if the registry
  // made something else.
  ASSERT_TRUE(isKindOf(made.get(), &StyleLabel::typeRecord));
  auto &label = static_cast<StyleLabel &>(*made);
  // An unknown wrap style falls back to no wrapping and does not disturb the other attributes.
  EXPECT_EQ(label.getWrapStyle(), StyleLabel::WRAP_NONE);
  EXPECT_EQ(label.getAlignV(), StyleLabel::ALIGNV_BOTTOM);
  EXPECT_EQ(label.getAlignH(), StyleLabel::ALIGNH_RIGHT);
  EXPECT_EQ(label.getText(), u"a");
  // TextLine is registered too and can be created without a description node.
  RefPtr<RefCounted> line(
      ClassRegistry::instance().create("TextLine", nullptr));
  EXPECT_TRUE(isKindOf(line.get(), &TextLine::typeRecord));
}

} // namespace
