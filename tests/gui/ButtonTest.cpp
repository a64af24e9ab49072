/*
 * Feeds mouse moves, drags, presses and releases to buttons through a PlayerInput and checks what
 * follows: the state, the frame shown, the recorded clicks, the sounds and the label colours.
 * Clicks arrive in a CallbackLog bound to the button. Buttons built from a description look up
 * their images, masks, fonts and sounds by section and name, so those are registered in a
 * ResourceScope before the button is made. A disabled button goes on tracking the pointer but
 * shows its own frame and reports no click.
 */
#include "engine/gui/Button.h"
#include "engine/core/ClassRegistry.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/MemorySurface16.h"
#include "engine/gui/TextButton.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gui_test;

namespace {

// A button at (10, 10) whose image holds four frames of 20 x 10.
RefPtr<Button> plainButton(CallbackLog &log) {
  // The button gets the log's address and each frame's height is 40 / 4, so the log must outlive
  // the button.
  RefPtr<MemorySurface32> image = filledSurface(20, 40, 0xFF000000);
  return RefPtr<Button>(
      new Button(10, 10, image.get(), &log, CallbackLog::record));
}

struct Step {
  // DRAG is a move with the mouse button held down, which the button treats differently from a
  // plain MOVE.
  enum Kind { MOVE, DRAG, PRESS, RELEASE } kind;
  int32_t x;
  int32_t y;
  int32_t state; // the button's state afterwards
};

struct StateCase {
  const char *what;
  bool enabled;
  std::vector<Step> steps;
  size_t clicks;
  // Counts the presses that reach the listener behind the button, that is, those the button did
  // not take.
  int presses_behind;
};

// The box covers 10 to 29 across and 10 to 19 down, so IN is inside on both axes and OUT lies to
// the right of it.
constexpr int32_t IN = 15;
constexpr int32_t OUT = 60;

// State 0 is rest, 1 hovered and 2 pressed. What a held move onto the button does depends on the
// state before it: from 0 it stays at 0, because the press began elsewhere, while from 1 it goes
// to 2. A click needs a release inside while in state 2 on an enabled button; that release leads
// back to 0, not to 1.
TEST(ButtonTest, StateMachine) {
  const std::vector<StateCase> cases = {
      {"press and release inside",
       true,
       {{Step::PRESS, IN, IN, 2}, {Step::RELEASE, IN, IN, 0}},
       1,
       0},
      {"drag out and back",
       true,
       {{Step::PRESS, IN, IN, 2},
        {Step::DRAG, OUT, IN, 1},
        {Step::DRAG, IN, IN, 2},
        {Step::RELEASE, IN, IN, 0}},
       1,
       0},
      {"release outside",
       true,
       {{Step::PRESS, IN, IN, 2}, {Step::RELEASE, OUT, IN, 0}},
       0,
       0},
      {"press outside, release inside",
       true,
       {{Step::PRESS, OUT, IN, 0},
        {Step::DRAG, IN, IN, 0},
        {Step::RELEASE, IN, IN, 1}},
       0,
       1},
      {"a held move over a lit button presses it",
       true,
       {{Step::MOVE, IN, IN, 1},
        {Step::DRAG, IN, IN, 2},
        {Step::RELEASE, IN, IN, 0}},
       1,
       0},
      {"hover and leave",
       true,
       {{Step::MOVE, IN, IN, 1}, {Step::MOVE, OUT, IN, 0}},
       0,
       0},
      {"disabled press",
       false,
       {{Step::PRESS, IN, IN, 2}, {Step::RELEASE, IN, IN, 1}},
       0,
       1},
  };
  for (const StateCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Log, button and input are new for each case, so no state or click carries over into the
    // next.
    CallbackLog log;
    RefPtr<Button> button = plainButton(log);
    button->setEnabled(c.enabled);
    PlayerInput input;
    BackstopListener behind;
    // The backstop is added first and yet sees no press that the enabled button takes, so the
    // listener added later is asked first. Swapping the two lines would change the counts.
    input.add(&behind);
    input.add(button.get());
    for (const Step &step : c.steps) {
      switch (step.kind) {
      case Step::MOVE:
        input.move(step.x, step.y);
        break;
      case Step::DRAG:
        input.drag(step.x, step.y);
        break;
      case Step::PRESS:
        input.press(step.x, step.y);
        break;
      case Step::RELEASE:
        input.release(step.x, step.y);
        break;
      }
      EXPECT_EQ(button->getState(), step.state);
      // A disabled button reports the disabled frame in every state, while the state itself keeps
      // changing underneath.
      EXPECT_EQ(button->getCurrentFrame(),
                c.enabled ? step.state : DISABLED_FRAME);
    }
    EXPECT_EQ(log.sources.size(), c.clicks);
    if (c.clicks > 0) {
      EXPECT_EQ(log.sources[0], button.get());
    }
    EXPECT_EQ(behind.presses, c.presses_behind);
    // Enabling later shows the state reached.
    button->setEnabled(true);
    EXPECT_EQ(button->getCurrentFrame(), button->getState());
  }
}

TEST(ButtonTest, FramesAreStackedFromTheTop) {
  CallbackLog log;
  RefPtr<Button> button(new Button(0, 0, nullptr, &log, CallbackLog::record));
  EXPECT_EQ(button->getSectionRect(), nullptr);
  // The state is set before there is an image, and the image given later has to show that state's
  // frame without another call.
  button->setState(Button::STATE_OVER);
  EXPECT_EQ(button->getSourceRect(), nullptr);

  RefPtr<MemorySurface32> image = filledSurface(6, 10, 0);
  button->setImage(image.get());
  // Ten rows shared by four frames give 2, with the remainder dropped.
  EXPECT_EQ(button->getHeight(), 2);
  EXPECT_EQ(button->getCurrentFrame(), 1);
  button->setEnabled(false);
  ASSERT_NE(button->getSourceRect(), nullptr);
  // The disabled frame is the fourth, so it starts at 3 * 2 = 6.
  EXPECT_EQ(*button->getSourceRect(), (Rect{0, 6, 6, 2}));

  // The same image again changes nothing.
  button->setHeight(7);
  button->setImage(image.get());
  // Had the height been worked out again, it would be back at 2.
  EXPECT_EQ(button->getHeight(), 7);
}

struct MaskCase {
  const char *what;
  uint32_t pixel;
  int32_t maskWidth;
  int32_t maskHeight;
  bool sixteenBits;
  int32_t x;
  int32_t y;
  bool inside;
};

// The box covers 120 to 139 across and 65 to 74 down, so (125, 67) reads mask pixel (5, 2). That
// lies beyond a 4 x 4 mask and counts as outside. With a full-sized mask the blue byte decides,
// and it must be greater than 0x80. Column 140 is the first one past the box.
TEST(ButtonTest, HitMaskNarrowsTheClickableArea) {
  // The button lies at (30, 20) in its parent at (100, 50), anchored at its
  // centre: its box starts at (120, 65) after the anchor offset of
  // (10, 5) truncated.
  const std::vector<MaskCase> cases = {
      {"blue 0x80 is outside", 0xFFFFFF80, 20, 10, false, 125, 67, false},
      {"blue 0x81 is inside", 0xFFFFFF81, 20, 10, false, 125, 67, true},
      {"outside the box", 0xFFFFFFFF, 20, 10, false, 140, 67, false},
      {"a mask smaller than the button", 0xFFFFFFFF, 4, 4, false, 125, 67,
       false},
      {"a 16-bit mask is ignored", 0, 20, 10, true, 125, 67, true},
  };
  for (const MaskCase &c : cases) {
    SCOPED_TRACE(c.what);
    ResourceScope resources;
    RefPtr<Surface> mask;
    if (c.sixteenBits) {
      mask = new MemorySurface16(c.maskWidth, c.maskHeight);
    } else {
      // Rows stored wider than the mask: the pitch decides where they are.
      RefPtr<MemorySurface32> wide =
          filledSurface(c.maskWidth * 2, c.maskHeight, 0);
      for (int32_t y = 0; y < c.maskHeight; ++y) {
        for (int32_t x = 0; x < c.maskWidth; ++x) {
          wide->pixelWords()[wide->pixelIndex(x, y)] = c.pixel;
        }
      }
      // The width is narrowed after the pixels are written, and the rows in memory keep their
      // double length: in a mask 20 wide, pixel (5, 2) stays at word 2 * 40 + 5 = 85.
      wide->setWidth(c.maskWidth);
      mask = wide;
    }
    // Both names are resolved while the button is constructed, so they have to be registered
    // before that.
    resources.add("ui", "mask", mask.get());
    resources.add("ui", "frames", filledSurface(20, 40, 0).get());
    Description description(
        R"(<r><Button x="30" y="20" image="frames" section="ui" hitmask="mask" anchor="center"/></r>)");
    RefPtr<Button> button(new Button(description.node()));
    button->setAnchorKind(Sprite::ANCHOR_CENTER);
    RefPtr<GameNode> parent(new GameNode);
    parent->setX(100);
    parent->setY(50);
    GameNode::appendChild(parent.get(), button.get());
    EXPECT_EQ(button->containsPoint(c.x, c.y), c.inside);
    // Column 119 is just left of the box, so no mask can make it count.
    EXPECT_EQ(button->containsPoint(119, 67), false);
    GameNode::releaseChildren(parent.get());
  }
}

TEST(ButtonTest, SoundsOfPressesAndHovering) {
  ResourceScope resources;
  SoundScope sounds;
  // The samples are named in the order they are loaded: click becomes sample1, over sample2 and
  // denied sample3. Reordering these lines would change the expected names.
  resources.add("sfx", "click", sounds.loadSample("click.wav").get());
  resources.add("sfx", "over", sounds.loadSample("over.wav").get());
  resources.add("sfx", "denied", sounds.loadSample("denied.wav").get());
  Description description(
      R"(<r><Button width="20" height="40" clicksound="click" oversound="over" disabledsound="denied" soundsection="sfx"/></r>)");
  RefPtr<Button> button(new Button(description.node()));
  PlayerInput input;
  input.add(button.get());

  input.move(5, 5);
  input.press(5, 5);
  input.drag(50, 5);
  input.drag(5, 5);
  input.release(5, 5);
  // One hover and one press are heard. Dragging out and back with the button held does not repeat
  // the hover sound, and neither does the release make one.
  EXPECT_EQ(sounds.plays(), (std::vector<std::string>{"sample2", "sample1"}));

  button->setEnabled(false);
  input.move(50, 5);
  input.move(5, 5);
  input.press(5, 5);
  // The list holds just the plays since the last call, so the earlier two are gone. Hovering over
  // the disabled button made no sound, and the press played the denied sound instead of the click.
  EXPECT_EQ(sounds.plays(), (std::vector<std::string>{"sample3"}));
}

// Takes raw attribute text and child markup, so callers can leave either empty. The button is made
// through the class registry, which returns the base type; the kind is therefore checked before
// the cast. The description ends with this function.
RefPtr<TextButton> describedTextButton(const std::string &keys,
                                       const std::string &label) {
  Description description("<r><TextButton width=\"60\" height=\"20\" " + keys +
                          ">" + label + "</TextButton></r>");
  RefCounted *made =
      ClassRegistry::instance().createFromNode(description.node());
  EXPECT_TRUE(isKindOf(made, &TextButton::typeRecord));
  return RefPtr<TextButton>(static_cast<TextButton *>(made));
}

TEST(TextButtonTest, LabelIsCentredAndColouredByState) {
  ResourceScope resources;
  RefPtr<BitmapFont> font = fixtureFont();
  resources.add("ui", "font", font.get());
  RefPtr<TextButton> button = describedTextButton(
      R"(x="10" y="10" textcolor="#102030" disabledcolor="#777777")",
      R"(<Label id="label" font="font" section="ui" text="ok"/>)");
  EXPECT_EQ(button->getHeight(), 20);
  Label *label = button->getLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getParent(), button.get());
  EXPECT_EQ(label->getAnchorKind(), Sprite::ANCHOR_CENTER);
  // The label's position is relative to its parent: half of 60, without the button's own x of 10.
  // The y is half the height plus the font's top padding.
  EXPECT_EQ(label->getX(), 30);
  EXPECT_EQ(label->getY(), 10 + FONT_TOP_PAD);
  EXPECT_EQ(label->getColor(), 0x102030u);

  PlayerInput input;
  input.add(button.get());
  input.move(20, 15);
  // The description names no hover or pressed colour, so this one and the next are the defaults.
  EXPECT_EQ(label->getColor(), 0x4488u);
  input.press(20, 15);
  EXPECT_EQ(label->getColor(), 0x2244u);
  input.release(20, 15);
  // The pointer is still over the button, but a completed click returns it to rest, and the label
  // takes the rest colour with it.
  EXPECT_EQ(label->getColor(), 0x102030u);
  button->setEnabled(false);
  EXPECT_EQ(label->getColor(), 0x777777u);
}

TEST(TextButtonTest, InnerOutlineContrastsWithTheBox) {
  struct Case {
    const char *color;
    uint32_t inner;
  };
  // One step of red is enough to flip the inner outline: at #808080 it is white, at #818080 black.
  const std::vector<Case> cases = {{"#808080", 0xFFFFFF}, {"#818080", 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.color);
    RefPtr<TextButton> button =
        describedTextButton(std::string("color=\"") + c.color + "\"", "");
    EXPECT_EQ(button->getLabel(), nullptr);
    RefPtr<MemorySurface32> target = filledSurface(80, 40, 0x12345678);
    RefPtr<Canvas> canvas(target->createCanvas());
    button->draw(canvas.get());
    EXPECT_EQ(pixelAt(*target, 0, 0) & 0xFFFFFF,
              static_cast<uint32_t>(std::stoul(c.color + 1, nullptr, 16)));
    EXPECT_EQ(pixelAt(*target, 1, 1) & 0xFFFFFF, c.inner);
    // The background survives with its alpha from the second pixel inwards, so just two outlines
    // of one pixel each are drawn and the inside is left open.
    EXPECT_EQ(pixelAt(*target, 2, 2), 0x12345678u);
  }
}

TEST(TextButtonTest, WithoutALabelItStillClicks) {
  // One child has the right id but is no node, and the other names an unknown class. Neither may
  // become the label or keep the button from being built.
  RefPtr<TextButton> button = describedTextButton(
      "", R"(<Value id="label" value="not a node"/><NoSuchClass id="x"/>)");
  EXPECT_EQ(button->getLabel(), nullptr);
  CallbackLog log;
  // A button made from a description starts without a callback here, so one is bound before the
  // click.
  button->bind(&log, CallbackLog::record);
  PlayerInput input;
  input.add(button.get());
  input.move(5, 5);
  input.click(5, 5);
  EXPECT_EQ(log.sources.size(), 1u);
}

} // namespace
