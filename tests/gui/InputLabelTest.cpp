/*
 * Tests a one-line text field by playing mouse and keyboard messages to it and comparing its text,
 * cursor, selection and reported changes. The fixture font gives printable characters a width of
 * 10 pixels, which lets at() turn a character index into a click position. The field is offered
 * input before a backstop listener, so what the backstop counts is what the field refused. Most
 * editing rules sit in one table; separate tests cover callback timing, word selection, focus
 * keys, the blinking caret, drawing and a field without a label.
 */
#include "engine/gui/InputLabel.h"
#include "engine/graphics/Canvas.h"
#include "platform/VirtualKeys.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace gui_test;

namespace {

constexpr uint32_t BACKSPACE = 8;
// The first code after the fixture font's glyphs, which run from 33 to 126.
constexpr uint32_t UNDRAWABLE = 0x7F;

// A field at (10, 10), 200 x 20, whose label shows the fixture font: the
// middle of character k lies at x = 15 + 10k.
int32_t at(uint32_t index) { return 15 + 10 * static_cast<int32_t>(index); }

class InputLabelTest : public ::testing::Test {
protected:
  // The font and caret must be in the resource manager before a field is built, since the
  // descriptions refer to them by name.
  void SetUp() override {
    resources.add("ui", "font", font.get());
    resources.add("ui", "caret", filledSurface(2, 12, 0xFF000000).get());
  }

  RefPtr<InputLabel> makeField(const std::string &keys) {
    Description description(
        "<r><InputLabel x=\"10\" y=\"10\" width=\"200\" height=\"20\" "
        "section=\"ui\" " +
        keys +
        "><Label id=\"label\" font=\"font\" section=\"ui\"/></InputLabel></r>");
    RefPtr<InputLabel> field(new InputLabel(description.node()));
    field->bind(&changes, CallbackLog::record);
    // The listener added last is asked first, so the field must be added after the backstop.
    input.add(&behind);
    input.add(field.get());
    return field;
  }

  ResourceScope resources;
  RefPtr<BitmapFont> font = fixtureFont();
  PlayerInput input;
  BackstopListener behind;
  CallbackLog changes;
};

// The keys are further attributes of the field. The change count is the number of callbacks, and
// the last number is how many characters went past the field to the backstop.
struct EditCase {
  const char *what;
  const char *keys;
  std::function<void(PlayerInput &, InputLabel &)> actions;
  std::u16string text;
  uint32_t cursor;
  size_t changes;
  int refusedCharacters;
};

TEST_F(InputLabelTest, Editing) {
  const std::vector<EditCase> cases = {
      {"typing stops at the maximum length", R"(maxlength="3")",
       [](PlayerInput &in, InputLabel &) {
         in.click(at(0), 15);
         // The fourth character finds the field full, is refused and reaches the backstop, so
         // there are three changes and one refusal.
         in.type(u"abcd");
       },
       u"abc", 3, 3, 1},
      {"typing inserts at the cursor", R"(text="abc")",
       [](PlayerInput &in, InputLabel &) {
         in.click(at(1), 15);
         in.type(u"x");
       },
       u"axbc", 2, 1, 0},
      {"backspace at the start is taken and changes nothing", R"(text="abc")",
       [](PlayerInput &in, InputLabel &) {
         in.click(at(0), 15);
         // The change callback still runs once although the text stays the same, and the backstop
         // sees nothing.
         in.type(u"\b");
       },
       u"abc", 0, 1, 0},
      {"delete removes the character at the cursor", R"(text="abc")",
       [](PlayerInput &in, InputLabel &) {
         in.click(at(0), 15);
         in.key(VK_DELETE);
       },
       u"bc", 0, 1, 0},
      {"backspace removes the character before the cursor", R"(text="abc")",
       [](PlayerInput &in, InputLabel &) {
         in.click(at(2), 15);
         in.type(u"\b");
       },
       u"ac", 1, 1, 0},
      {"a backward drag selects, typing replaces", R"(text="abcdefg")",
       [](PlayerInput &in, InputLabel &) {
         // Pressing before "e" and dragging back to before "b" selects characters 1 to 3. The
         // typed "x" takes the place of "bcd" in one change and leaves the cursor behind it, at 2.
         in.press(at(4), 15);
         in.drag(at(1), 15);
         in.release(at(1), 15);
         in.type(u"x");
       },
       u"axefg", 2, 1, 0},
      {"delete during a backward drag removes the selection",
       R"(text="abcdefg")",
       [](PlayerInput &in, InputLabel &) {
         in.press(at(4), 15);
         in.drag(at(1), 15);
         // The mouse button is still down here. The cursor ends at 1, the start of the removed
         // text, though the drag began at 4.
         in.key(VK_DELETE);
       },
       u"aefg", 1, 1, 0},
      {"a full field takes a character that replaces a selection",
       R"(text="abc" maxlength="3")",
       [](PlayerInput &in, InputLabel &) {
         in.press(at(0), 15);
         in.drag(at(1), 15);
         in.release(at(1), 15);
         // The "x" replaces the selected "a", so the length stays 3 and it is accepted. The "y"
         // has no selection to replace and is refused.
         in.type(u"xy");
       },
       u"xbc", 1, 1, 1},
      {"arrows move on the press, home and end on the release",
       R"(text="abcd")",
       [](PlayerInput &in, InputLabel &field) {
         in.click(at(2), 15);
         in.keyDown(VK_LEFT);
         EXPECT_EQ(field.getCursorPos(), 1u);
         // A second press without a release moves again, as a held key does: 1 becomes 0. End then
         // waits for its release to go to 4, right has no room there, home returns to 0 and the
         // last right gives 1.
         in.keyDown(VK_LEFT);
         in.keyUp(VK_LEFT);
         in.keyDown(VK_END);
         EXPECT_EQ(field.getCursorPos(), 0u);
         in.keyUp(VK_END);
         in.keyDown(VK_RIGHT);
         in.keyUp(VK_RIGHT);
         in.key(VK_HOME);
         in.key(VK_RIGHT);
       },
       u"abcd", 1, 0, 0},
      {"a held key is let go when the focus goes", R"(text="abcd")",
       [](PlayerInput &in, InputLabel &) {
         in.click(at(2), 15);
         in.keyDown(VK_LEFT);
         // x = 300 is outside the field, which ends at 210, so this click takes the focus away.
         in.click(300, 15);
         in.keyDown(VK_LEFT);
         in.click(at(3), 15);
         // Any other key press would show a left arrow still counted as held: the cursor would not
         // stay at 3.
         in.keyDown(VK_SHIFT);
       },
       u"abcd", 3, 0, 0},
      {"undrawable characters are swallowed", R"(text="ab")",
       [](PlayerInput &in, InputLabel &) {
         in.click(at(5), 15);
         // The character is not inserted and reports no change, yet the backstop does not get it
         // either.
         in.type(std::u16string(1, char16_t(UNDRAWABLE)));
       },
       u"ab", 2, 0, 0},
      {"an unfocused field takes nothing", R"(text="ab")",
       [](PlayerInput &in, InputLabel &) {
         in.type(u"x\b");
         // Delete arrives as a key and not as a character, so the backstop's count of 2 comes from
         // the "x" and the backspace.
         in.key(VK_DELETE);
       },
       u"ab", 0, 0, 2},
  };
  for (const EditCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh input, backstop and log for each case, so focus, held keys and counts do not carry
    // over.
    PlayerInput fresh;
    BackstopListener backstop;
    CallbackLog log;
    Description description(
        std::string("<r><InputLabel x=\"10\" y=\"10\" width=\"200\" "
                    "height=\"20\" ") +
        c.keys +
        "><Label id=\"label\" font=\"font\" section=\"ui\"/></InputLabel></r>");
    RefPtr<InputLabel> field(new InputLabel(description.node()));
    field->bind(&log, CallbackLog::record);
    fresh.add(&backstop);
    fresh.add(field.get());
    c.actions(fresh, *field);
    EXPECT_EQ(field->getText(), c.text);
    EXPECT_EQ(field->getLabel()->getText(), c.text);
    EXPECT_EQ(field->getCursorPos(), c.cursor);
    EXPECT_EQ(log.sources.size(), c.changes);
    EXPECT_EQ(backstop.characters, c.refusedCharacters);
  }
}

// A callback that reads the cursor sees its place before the insertion, 1, and not the 2 it has
// afterwards. The start value of 99 shows that the callback ran.
TEST_F(InputLabelTest, ChangeIsReportedBeforeTheCursorMoves) {
  RefPtr<InputLabel> field = makeField(R"(text="abc")");
  uint32_t cursorSeen = 99;
  struct Seen {
    InputLabel *field;
    uint32_t *cursor;
  } seen{field.get(), &cursorSeen};
  // Replaces the callback that makeField bound.
  field->bind(&seen, [](void *context, RefCounted *) {
    auto *s = static_cast<Seen *>(context);
    *s->cursor = s->field->getCursorPos();
  });
  input.click(at(1), 15);
  input.type(u"x");
  EXPECT_EQ(cursorSeen, 1u);
  EXPECT_EQ(field->getCursorPos(), 2u);
}

TEST_F(InputLabelTest, DoubleClickSelectsAWord) {
  struct Case {
    uint32_t index;
    uint32_t start;
    uint32_t end;
  };
  // "hello world.": the full stop stays out, the space after a word in.
  const std::vector<Case> cases = {{8, 6, 11}, {2, 0, 6}, {11, 6, 11}};
  RefPtr<InputLabel> field = makeField(R"(text="hello world.")");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.index);
    input.doubleClick(at(c.index), 15);
    EXPECT_EQ(field->getSelectionStart(), c.start);
    EXPECT_EQ(field->getSelectionEnd(), c.end);
    EXPECT_EQ(field->getCursorPos(), c.end);
    // Letting go of the button must not shrink the word selection to the point of the click.
    input.release(at(c.index), 15);
    EXPECT_EQ(field->getSelectionEnd(), c.end);
  }
  // A single press ends the word selection.
  input.press(at(3), 15);
  input.drag(at(1), 15);
  input.release(at(1), 15);
  // The ends are reported in text order, although the drag went from 3 back to 1.
  EXPECT_EQ(field->getSelectionStart(), 1u);
  EXPECT_EQ(field->getSelectionEnd(), 3u);
}

TEST_F(InputLabelTest, KeyHandlersRunAfterTheFocusGoes) {
  RefPtr<InputLabel> field = makeField("");
  struct Seen {
    InputLabel *field;
    int calls = 0;
    // Starts as true, so a handler that never ran cannot pass for one that saw the focus gone.
    bool focusedThen = true;
  } seen{field.get()};
  auto handler = [](void *context, RefCounted *) {
    auto *s = static_cast<Seen *>(context);
    ++s->calls;
    s->focusedThen = s->field->hasFocus();
  };
  field->enterHandler.bind(&seen, handler);
  field->escapeHandler.bind(&seen, handler);
  field->tabHandler.bind(&seen, handler);
  for (uint32_t key : {VK_RETURN, VK_ESCAPE, VK_TAB}) {
    // The key before took the focus away, so the field must be clicked again before the next one.
    input.click(at(0), 15);
    input.key(key);
    EXPECT_FALSE(seen.focusedThen);
  }
  EXPECT_EQ(seen.calls, 3);
  input.type(u"a");
  EXPECT_EQ(field->getText(), u"");
  EXPECT_EQ(behind.characters, 1);
}

TEST_F(InputLabelTest, SetTextKeepsTheCursorInside) {
  RefPtr<InputLabel> field = makeField(R"(text="hello")");
  input.press(at(1), 15);
  input.drag(at(4), 15);
  input.release(at(4), 15);
  // The drag left 1 to 4 selected with the cursor at 4. The new text has two characters, so cursor
  // and selection end are both pulled back to 2.
  field->setText(u"hi", false);
  EXPECT_EQ(field->getCursorPos(), 2u);
  EXPECT_EQ(field->getSelectionEnd(), 2u);
  input.type(u"!");
  // The selection still covers 1 to 2, so "!" replaces the "i".
  EXPECT_EQ(field->getText(), u"h!");
  field->setText(u"abc", true);
  // With true the cursor goes to the end of the new text.
  EXPECT_EQ(field->getCursorPos(), 3u);
  // Two calls of setText and one typed character: setting the text from code is reported too.
  EXPECT_EQ(changes.sources.size(), 3u);
}

TEST_F(InputLabelTest, CursorBlinksOnlyWithTheFocus) {
  struct Case {
    const char *keys;
    bool blinks;
    int32_t lowestAlpha;
  };
  // By default the caret fades down to alpha 0 in its off phase. An off time of 0 keeps the
  // modifier but never dims the caret, and an on time of 0 makes no modifier at all.
  const std::vector<Case> cases = {
      {R"(cursorimage="caret")", true, 0},
      {R"(cursorimage="caret" durationon="300" durationoff="0")", true, 255},
      {R"(cursorimage="caret" durationon="0")", false, 255},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.keys);
    RefPtr<InputLabel> field = makeField(c.keys);
    Sprite *caret = field->getCursorSprite();
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->getParent(), field.get());
    EXPECT_FALSE(caret->isVisible());
    EXPECT_EQ(field->getBlinkModifier() != nullptr, c.blinks);
    field->setFocus(true);
    EXPECT_TRUE(caret->isVisible());
    // Long enough to pass both phases.
    int32_t lowest = 255;
    // Twenty steps of 60 make 1200 ms.
    for (int frame = 0; frame < 20; ++frame) {
      GameNode::runModifiers(caret, 60);
      lowest = std::min(lowest, caret->getAlpha());
    }
    EXPECT_EQ(lowest, c.lowestAlpha);
    field->setCursorImage(nullptr);
    EXPECT_EQ(field->getCursorSprite(), nullptr);
    // With the caret removed the label is the field's one remaining child.
    EXPECT_EQ(field->getFirstChild()->getNextSibling(), nullptr);
  }
}

// The target is as white as the font's ink, so dark or tinted pixels can only come from the
// selection box.
TEST_F(InputLabelTest, DrawShowsTheSelectionAndPlacesTheCaret) {
  RefPtr<InputLabel> field = makeField(R"(text="abcd" cursorimage="caret")");
  input.press(at(1), 15);
  input.drag(at(3), 15);
  input.release(at(3), 15);
  RefPtr<MemorySurface32> target = filledSurface(80, 40, 0xFFFFFFFF);
  RefPtr<Canvas> canvas(target->createCanvas());
  field->draw(canvas.get());
  // The box runs from one pixel before "b" to the start of "d", and from
  // one pixel above the label's glyphs to one below.
  EXPECT_EQ(pixelAt(*target, 20, 7) & 0xFFFFFF, 0u);
  EXPECT_EQ(pixelAt(*target, 40, 21) & 0xFFFFFF, 0u);
  // Inside the box green drops to half over the white target, while the border pixels above are
  // black.
  EXPECT_EQ(pixelAt(*target, 25, 12) & 0xFFFFFF, 0xFF7FFFu);
  EXPECT_EQ(pixelAt(*target, 19, 12), 0xFFFFFFFFu);
  // Drawing must leave the canvas at full alpha for whatever is drawn next.
  EXPECT_EQ(canvas->getAlpha(), 255);
  // Relative to the field: the cursor is at 3 after the drag, and 3 characters of 10 pixels give
  // 30.
  EXPECT_EQ(field->getCursorSprite()->getX(), 30);
  EXPECT_EQ(field->getCursorSprite()->getY(), FONT_TOP_PAD);
}

// Clicks, edits and drawing must all get through without a label to measure or show the text; the
// text itself can still be edited.
TEST_F(InputLabelTest, WithoutALabelTheFieldIsSafe) {
  Description description(
      R"(<r><InputLabel width="50" height="20" text="ab"/></r>)");
  RefPtr<InputLabel> field(new InputLabel(description.node()));
  PlayerInput own;
  own.add(field.get());
  own.click(5, 5);
  own.type(u"x\b");
  own.key(VK_DELETE);
  EXPECT_EQ(field->getText(), u"a");
  RefPtr<MemorySurface32> target = filledSurface(60, 30, 0);
  RefPtr<Canvas> canvas(target->createCanvas());
  field->draw(canvas.get());
}

} // namespace
