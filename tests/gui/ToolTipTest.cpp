/*
 * Checks when a tooltip appears and goes away, where it is placed, which node it belongs to, and
 * how the framed label draws itself. The fixture makes one tip global and builds a scene; a test
 * adds sprites that carry a text, moves the pointer and steps time by frames. During those frames
 * the tip finds the node under the pointer, waits out the show delay, fixes its place and
 * disappears after the remove delay. Because this work happens in frames, pointAt pairs each move
 * with one frame of 50.
 */
#include "engine/gui/ToolTip.h"
#include "engine/gui/ToolTipLabel.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gui_test;
using namespace scene_test;

namespace {

// The renderer is a plain 97 x 17 sprite: with its frame the tip takes
// 100 x 20 of the 800 x 600 picture.
class ToolTipTest : public ::testing::Test {
protected:
  explicit ToolTipTest(
      const std::string &delays = R"(showdelay="100" removedelay="300")")
      : descriptions(
            R"(<Dialog id="DIALOG" x="400" y="0" width="400" height="600"/>)") {
    // The delays are spliced in as raw attribute text, so a derived fixture can change them
    // through the constructor alone.
    Description tip(
        "<r><ToolTip " + delays +
        R"(><Sprite id="renderer" width="97" height="17"/></ToolTip></r>)");
    toolTip = new ToolTip(tip.node());
    ToolTip::setGlobal(toolTip.get());
    Description sceneDescription(R"(<r><Scene id="SCENE"/></r>)");
    scene = new Scene(sceneDescription.node());
    frames = std::make_unique<SceneFrames>(*scene);
  }
  // This body runs before the members are destroyed, so the global pointer is cleared while the
  // fixture still holds the tip.
  ~ToolTipTest() override { ToolTip::setGlobal(nullptr); }

  RefPtr<Sprite> tipped(int32_t x, int32_t y, int32_t w, int32_t h,
                        const std::u16string &text) {
    RefPtr<Sprite> sprite(new Sprite(x, y, w, h));
    sprite->setTooltip(text);
    return sprite;
  }
  void pointAt(int32_t x, int32_t y) {
    frames->move(x, y);
    frames->frame(50);
  }

  // Members are destroyed from the bottom up: frames, which is built on the scene, goes before the
  // scene, and the display goes last.
  DisplayScope display;
  DescriptionScope descriptions;
  RefPtr<ToolTip> toolTip;
  RefPtr<Scene> scene;
  std::unique_ptr<SceneFrames> frames;
};

TEST_F(ToolTipTest, ShowsAfterTheDelayForALimitedTime) {
  RefPtr<Sprite> a = tipped(0, 0, 100, 100, u"a");
  RefPtr<Sprite> b = tipped(200, 0, 100, 100, u"b");
  scene->addComponent(a.get());
  scene->addComponent(b.get());

  pointAt(10, 10);
  EXPECT_EQ(toolTip->getHoveredNode(), a.get());
  EXPECT_EQ(*toolTip->renderer->getTooltip(), u"a");
  EXPECT_FALSE(toolTip->isShowing());
  // The frame inside pointAt finds the node. The tip comes up on the second frame after it, when
  // 50 + 50 reaches the delay of 100.
  frames->frame(50);
  EXPECT_FALSE(toolTip->isShowing());
  // The place is fixed where the pointer was when the delay ran out.
  frames->move(20, 30);
  frames->frame(50);
  EXPECT_TRUE(toolTip->isShowing());
  EXPECT_EQ(toolTip->getTipX(), 20);
  EXPECT_EQ(toolTip->getTipY(), 54);
  // The frame that showed the tip and these four make 250; the next one reaches the remove delay
  // of 300.
  for (int i = 0; i < 4; ++i) {
    frames->frame(50);
  }
  EXPECT_TRUE(toolTip->isShowing());
  frames->frame(50);
  EXPECT_FALSE(toolTip->isShowing());
  // Staying on the same node does not bring the tip back once its time has run out.
  frames->frame(1000);
  EXPECT_FALSE(toolTip->isShowing());

  // Another node and back: the delay starts again.
  pointAt(210, 10);
  EXPECT_EQ(toolTip->getHoveredNode(), b.get());
  pointAt(10, 10);
  frames->frame(50);
  EXPECT_FALSE(toolTip->isShowing());
  frames->frame(50);
  EXPECT_TRUE(toolTip->isShowing());

  // x = 150 lies in the gap between a, which ends at 100, and b, which starts at 200.
  pointAt(150, 10);
  EXPECT_EQ(toolTip->getHoveredNode(), nullptr);
}

struct PlaceCase {
  const char *what;
  int32_t pointerX;
  int32_t pointerY;
  int32_t tipX;
  int32_t tipY;
};

// The tip normally sits 24 below the pointer. At y = 570 its bottom would be 570 + 24 + 20 = 614,
// past 600, so it moves beside the pointer, at x + 16. In the corner 790 + 16 + 100 passes 800
// too, and it goes to the left: 790 - 100 - 2 = 688. With room below, x is only pulled back to 800
// - 100 = 700.
TEST_F(ToolTipTest, PlacedInsideThePicture) {
  const std::vector<PlaceCase> cases = {
      {"below the pointer", 100, 100, 100, 124},
      {"near the bottom: beside the pointer", 100, 570, 116, 570},
      {"at the bottom: raised to fit", 100, 590, 116, 580},
      {"bottom right corner: left of the pointer", 790, 590, 688, 580},
      {"right edge only: against the edge", 790, 100, 700, 124},
  };
  RefPtr<Sprite> everywhere = tipped(0, 0, 800, 600, u"tip");
  scene->addComponent(everywhere.get());
  for (const PlaceCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Leaving the tooltip node resets the tip.
    everywhere->setVisible(false);
    pointAt(c.pointerX, c.pointerY);
    everywhere->setVisible(true);
    pointAt(c.pointerX, c.pointerY);
    frames->frame(50);
    frames->frame(50);
    EXPECT_TRUE(toolTip->isShowing());
    EXPECT_EQ(toolTip->getTipX(), c.tipX);
    EXPECT_EQ(toolTip->getTipY(), c.tipY);
  }
}

TEST_F(ToolTipTest, DialogsHideWhatLiesUnderThem) {
  RefPtr<Sprite> under = tipped(450, 10, 100, 100, u"under");
  scene->addComponent(under.get());
  Dialog *dialog = scene->getDialog("DIALOG", false);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->chain.contains(toolTip.get()));
  RefPtr<Sprite> own = tipped(0, 200, 100, 100, u"own");
  RefPtr<Sprite> hiddenParent(new Sprite(0, 0, 0, 0));
  hiddenParent->setVisible(false);
  RefPtr<Sprite> insideHidden = tipped(200, 400, 50, 50, u"inside");
  // An invisible parent does not keep its child from being hovered. The child's 200,400 inside the
  // dialog at 400,0 is 600,400 on the picture, so the pointer at 610,410 hits it.
  GameNode::appendChild(hiddenParent.get(), insideHidden.get());
  dialog->addComponent(own.get());
  dialog->addComponent(hiddenParent.get());
  scene->showDialog(dialog);

  pointAt(460, 20);
  EXPECT_EQ(toolTip->getHoveredNode(), nullptr);
  pointAt(410, 210);
  EXPECT_EQ(toolTip->getHoveredNode(), own.get());
  pointAt(610, 410);
  EXPECT_EQ(toolTip->getHoveredNode(), insideHidden.get());

  // A hovered node taken out of the tree is not used after it is gone.
  dialog->removeComponent(hiddenParent.get());
  frames->frame(50);
  // The test's own references keep both nodes alive for one frame after the removal and are
  // dropped only then.
  insideHidden.reset();
  hiddenParent.reset();
  frames->frame(50);
  EXPECT_EQ(toolTip->getHoveredNode(), nullptr);

  scene->closeDialog(dialog);
  frames->frame(50);
  pointAt(460, 20);
  EXPECT_EQ(toolTip->getHoveredNode(), under.get());
}

class ToolTipWithoutDelay : public ToolTipTest {
protected:
  ToolTipWithoutDelay() : ToolTipTest(R"(showdelay="0" removedelay="300")") {}
};

TEST_F(ToolTipWithoutDelay, ShowsAtOnceWhereThePointerIs) {
  RefPtr<Sprite> a = tipped(0, 0, 800, 100, u"a");
  scene->addComponent(a.get());
  // With a show delay of 0 the single frame inside pointAt is enough.
  pointAt(30, 40);
  EXPECT_TRUE(toolTip->isShowing());
  EXPECT_EQ(toolTip->getTipX(), 30);
  EXPECT_EQ(toolTip->getTipY(), 64);
}

TEST(ToolTipLabel, FramedLabelShowsTheTip) {
  // The two colours use different notations: # introduces hexadecimal, a bare number is decimal.
  Description description(
      R"(<r><ToolTipLabel backgroundcolor="#102030" bordercolor="5" padding="2"/></r>)");
  RefPtr<ToolTipLabel> label(new ToolTipLabel(description.node()));
  EXPECT_EQ(label->backgroundColor, 0x102030u);
  EXPECT_EQ(label->borderColor, 5u);
  EXPECT_EQ(label->padding, 2);
  RefPtr<BitmapFont> font = fixtureFont();
  label->setFont(font.get());
  label->setTooltip(u"ab");
  EXPECT_EQ(label->getText(), u"ab");
  EXPECT_EQ(label->getWidth(), 22);

  RefPtr<MemorySurface32> target(new MemorySurface32(40, 30));
  RefPtr<Canvas> canvas(target->createCanvas());
  // The frame reaches outside the label's origin, so the origin is moved inward: pixels 3,3 and
  // 4,4 are -2,-2 and -1,-1 to the label.
  canvas->translate(5, 5);
  label->draw(canvas.get());
  // The border one pixel outside the padding, the background inside it.
  EXPECT_EQ(pixelAt(*target, 3, 3) & 0xFFFFFF, 5u);
  EXPECT_EQ(pixelAt(*target, 4, 4) & 0xFFFFFF, 0x102030u);
}

} // namespace
