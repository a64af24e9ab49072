/*
 * Feeds bracketed tags to a StyleLabel through setText and checks where the runs land, which
 * styles the label is left with and where images go. RichTextResources supplies the label and has
 * to stay alive while text is set, because tags look up fonts and images by name and section.
 * runsOf writes the lines as a string such as "a@0,0|b@0,14", so one comparison covers order,
 * position and line breaks. Style tags save the value they replace for their closing form, and a
 * style left open carries over into the next setText.
 */
#include "engine/gui/ColorTag.h"
#include "engine/gui/MarkupParser.h"
#include "tests/gui/RichTextSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rich_text_test;

namespace {

// Words of the fixture font: one letter is 12 wide as a run, two 22, four
// 42; a space moves the pen 10; lines are 14 high.
struct TagCase {
  const char *what;
  const char16_t *text;
  std::string runs;
};

TEST(Markup, TagsMoveThePenAndEndLines) {
  // Stops are numbered from 1 and keep their written order, so in "0x10,010" the first is 16 and
  // the second is octal 8. A plain tab goes to the nearest stop at or after the pen: four letters
  // from 100 end at 142, so it moves to 200, but at 222 no stop is left and the pen stays. Name
  // and value split at the first =.
  const std::vector<TagCase> cases = {
      {"plain words", u"a bb", "a@0,0 bb@22,0"},
      {"an unknown tag vanishes", u"[b]a[/b] b", "a@0,0 b@22,0"},
      {"a tag ends the word before it", u"a[b]b", "a@0,0 b@12,0"},
      {"br ends the line", u"a[br]b", "a@0,0|b@0,14"},
      {"no closing br", u"a[/br]b", "a@0,0 b@12,0"},
      {"tab to the first stop", u"[tabs=100,200][tab]a", "a@100,0"},
      {"tab on a stop stays", u"[tabs=100,200][tab=1][tab]a", "a@100,0"},
      {"tab between stops", u"[tabs=100,200][tab=1]aaaa[tab]b",
       "aaaa@100,0 b@200,0"},
      {"tab past the last stop", u"[tabs=100,200][tab=2]aa[tab]b",
       "aa@200,0 b@222,0"},
      {"numbered tab goes back", u"[tabs=100,200][tab=2][tab=1]a", "a@100,0"},
      {"a tab number past the stops", u"[tabs=100,200][tab=3]a", "a@0,0"},
      {"tabs without a value clears", u"[tabs=100][tabs][tab]a", "a@0,0"},
      {"hexadecimal and octal stops", u"[tabs=0x10,010][tab=2]a[tab=1]b",
       "a@8,0 b@16,0"},
      {"unreadable stops are skipped", u"[tabs=x,50][tab=1]a", "a@50,0"},
      {"a value may hold =", u"[tabs=1=2][tab]a", "a@1,0"},
      {"names keep their case", u"[BR]a[Br]b", "a@0,0 b@12,0"},
      {"alignv only acts on finished lines", u"[alignv=bottom]a", "a@0,0"},
      {"alignv bottom", u"[alignv=bottom]a\n", "a@0,2|"},
      {"alignv center", u"[alignv=center]a\n", "a@0,1|"},
      {"alignv of other words", u"[alignv=middle]a\n", "a@0,0|"},
      {"alignv closed", u"[alignv=bottom]a[/alignv]b\n", "a@0,2 b@12,0|"},
      {"common baseline", u"[alignv=baseline]a[font=tall,fonts]b\n",
       "a@0,10 b@12,0|"},
      {"font and its closing", u"[font=tall,fonts]a\n[/font]b", "a@0,0|b@0,24"},
  };
  RichTextResources resources;
  for (const TagCase &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<StyleLabel> label = resources.label("width=\"300\"");
    // Vertical alignment is applied when a line ends, hence the trailing newline in those rows.
    // Glyphs 12 high in a line of 14 drop by 2 for bottom and 1 for center. With baselines at 10
    // and 20, the plain letter drops by 10.
    label->setText(c.text);
    EXPECT_EQ(runsOf(*label), c.runs);
  }
}

struct StyleCase {
  const char *what;
  const char16_t *text;
  int32_t alignH;
  int32_t wrapStyle;
};

TEST(Markup, StyleTagsSaveWhatTheyReplace) {
  // An opening tag with an unusable value must still save an entry. Otherwise the closing tag in
  // the third row would pop the entry saved by "right" and leave the label aligned left.
  const std::vector<StyleCase> cases = {
      {"alignh set", u"[alignh=right]", StyleLabel::ALIGNH_RIGHT,
       StyleLabel::WRAP_NONE},
      {"alignh of another word pushes but keeps", u"[alignh=middle]",
       StyleLabel::ALIGNH_LEFT, StyleLabel::WRAP_NONE},
      {"closing pops the unusable entry",
       u"[alignh=right][alignh=middle]"
       u"[/alignh]",
       StyleLabel::ALIGNH_RIGHT, StyleLabel::WRAP_NONE},
      {"closing with nothing saved", u"[/alignh][/wrapstyle]",
       StyleLabel::ALIGNH_LEFT, StyleLabel::WRAP_NONE},
      {"wrap styles", u"[wrapstyle=truncate][wrapstyle=wordwrap]",
       StyleLabel::ALIGNH_LEFT, StyleLabel::WRAP_WORDWRAP},
      {"wrap style closed", u"[wrapstyle=truncate][/wrapstyle]",
       StyleLabel::ALIGNH_LEFT, StyleLabel::WRAP_NONE},
  };
  RichTextResources resources;
  for (const StyleCase &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<StyleLabel> label = resources.label();
    label->setText(c.text);
    EXPECT_EQ(label->getAlignH(), c.alignH);
    EXPECT_EQ(label->getWrapStyle(), c.wrapStyle);
  }
}

TEST(Markup, ColorValues) {
  const std::vector<std::pair<std::u16string, uint32_t>> cases = {
      {u"ff0000", 0xFF0000},
      {u"#ff0000", 0xFF0000},
      {u"0x12", 0x12},
      {u"zz", 0},
      {u"#", 0},
      {u"", 0},
  };
  for (const auto &[value, color] : cases) {
    EXPECT_EQ(ColorTag::readColor(value), color);
  }

  RichTextResources resources;
  RefPtr<StyleLabel> label = resources.label();
  label->setColor(0x123456);
  // The first closing tag has nothing to restore, so "a" keeps the label's own colour. Closing
  // green brings back red for "d", and red stays open for the next text.
  label->setText(u"[/color]a [color=ff0000]b [color=00ff00]c[/color] d");
  const auto &runs = label->getLines()[0]->runs;
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0]->getColor(), 0x123456u);
  EXPECT_EQ(runs[1]->getColor(), 0xFF0000u);
  EXPECT_EQ(runs[2]->getColor(), 0x00FF00u);
  EXPECT_EQ(runs[3]->getColor(), 0xFF0000u);
  // The colour left open is where the next text starts.
  label->setText(u"e");
  EXPECT_EQ(label->getLines()[0]->runs[0]->getColor(), 0xFF0000u);
}

TEST(Markup, FontTagThatFindsNothingKeepsTheFont) {
  RichTextResources resources;
  // These fail in different ways: a name not in the section, a name without a section, a resource
  // that is an image, and no value.
  for (const char16_t *text : {u"[font=missing,fonts]a", u"[font=plain]a",
                               u"[font=picture,images]a", u"[font]a"}) {
    SCOPED_TRACE(
        std::string(text, text + std::char_traits<char16_t>::length(text))
            .c_str());
    RefPtr<StyleLabel> label = resources.label();
    label->setText(text);
    ASSERT_EQ(label->getLines()[0]->runs.size(), 1u);
    EXPECT_EQ(label->getLines()[0]->runs[0]->getFont(), resources.plain.get());
    // The failed tag still saved the font, so its closing form pops it.
    label->setText(u"[font=tall,fonts][/font][/font]b");
    EXPECT_EQ(label->getFont(), resources.plain.get());
  }
}

struct ImageCase {
  const char *what;
  const char16_t *text;
  int32_t width;
  std::string runs;
  // -1 marks a row that must add no image.
  int32_t imageX;
  int32_t imageY;
};

TEST(Markup, ImagesPlacedAndFlowedAround) {
  // The picture is 30 x 20. At the right of 100 it starts at 70, and "aaaa bbbb" would reach 94,
  // so the words break; the line at 14 is still beside it. Flow none puts the picture below the
  // first line, and text resumes at 14 + 20 = 34. Centred in 101, it starts at 71 / 2, cut to 35.
  const std::vector<ImageCase> cases = {
      {"right edge, text wraps beside it",
       u"[image=picture,images,right,multi]aaaa bbbb cccc", 100,
       "aaaa@0,0|bbbb@0,14|cccc@0,28", 70, 0},
      {"flow none: text below", u"a[image=picture,images,left,none]b", 100,
       "a@0,0|b@0,34", 0, 14},
      {"flow single: the line is as high as the image",
       u"[image=picture,images,inline,single]a\nb", 100, "a@31,0|b@0,20", 0, 0},
      {"centred", u"[image=picture,images,center]", 101, "", 35, 0},
      {"at the pen", u"aa [image=picture,images]", 100, "aa@0,0", 32, 0},
      {"an image that is not loaded adds nothing",
       u"[image=missing,images,left,none]a", 100, "a@0,0", -1, -1},
  };
  RichTextResources resources;
  for (const ImageCase &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<StyleLabel> label = resources.label(
        "width=\"" + std::to_string(c.width) + "\" wrapstyle=\"wordwrap\"");
    label->setText(c.text);
    EXPECT_EQ(runsOf(*label), c.runs);
    if (c.imageX < 0) {
      EXPECT_TRUE(label->inlineImages.empty());
      continue;
    }
    ASSERT_EQ(label->inlineImages.size(), 1u);
    EXPECT_EQ(label->inlineImages[0]->getX(), c.imageX);
    EXPECT_EQ(label->inlineImages[0]->getY(), c.imageY);
  }
}

TEST(Markup, ParserFindsHandlersInRegistrationOrder) {
  RichTextResources resources;
  RefPtr<StyleLabel> label = resources.label();
  MarkupParser &parser = MarkupParser::instance();
  ASSERT_EQ(parser.tags.size(), 8u);
  EXPECT_EQ(parser.tags[0]->names[0], u"br");
  EXPECT_EQ(parser.tags[7]->names[1], u"tab");
  // applyTag takes name and value already split, without brackets, and returns whether a handler
  // accepted the tag. No handler accepts a closing image tag.
  EXPECT_TRUE(parser.applyTag(u"tabs", u"5", *label));
  EXPECT_EQ(label->tabStops, std::vector<int32_t>{5});
  EXPECT_FALSE(parser.applyTag(u"/image", u"", *label));
  MarkupParser::discard();
}

} // namespace
