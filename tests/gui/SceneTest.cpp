/*
 * Puts a Scene built from in-memory descriptions through activation, stacked and modal dialogs,
 * closing, dragging and background drawing. The fixture makes the scene and hangs a probe on its
 * chain; dialog tests add probes to the dialogs' chains. Input goes in through SceneFrames, the
 * probes write what reaches them into one shared log, and taken() empties that log between steps.
 * Clicks are checked straight away, keys and moves only after a call to frame().
 */
#include "engine/gui/Scene.h"
#include "engine/graphics/Canvas.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scene_test;

namespace {

constexpr WPARAM KEY_A = 0x41;

// Dialog A covers 100 to 300 and B 200 to 400 on both axes, so 150,150 lies in A alone and 50,50
// in neither. NoSuchClass cannot be made at all; the Sprite can, but is no dialog.
const std::string DESCRIPTIONS = R"(
  <Scene id="SCENE_TEST" width="800" height="600">
    <Vector id="scenecomponents"><Sprite name="logo" x="5"/><NoSuchClass name="lost"/></Vector>
  </Scene>
  <Dialog id="DIALOG_A" x="100" y="100" width="200" height="200" movable="true"/>
  <Dialog id="DIALOG_B" x="200" y="200" width="200" height="200"/>
  <NoSuchClass id="DIALOG_BROKEN"/>
  <Sprite id="NOT_A_DIALOG"/>)";

class SceneTest : public ::testing::Test {
protected:
  SceneTest() : descriptions(DESCRIPTIONS) {
    scene = new Scene(
        &DialogDescriptions::instance()->document.findNode("dialogs").findNode(
            "SCENE_TEST"));
    scene->chain.addListener(&sceneProbe, true);
  }

  // The log since the last call.
  std::vector<std::string> taken() { return std::exchange(log, {}); }

  // Declared before the scene, so the display and the descriptions are destroyed after it.
  DisplayScope display;
  DescriptionScope descriptions;
  RefPtr<Scene> scene;
  std::vector<std::string> log;
  Probe sceneProbe{log, "scene", false};
};

using Log = std::vector<std::string>;

TEST_F(SceneTest, FirstActivationBuildsAndActivationsDropStaleInput) {
  EXPECT_EQ(scene->name, "SCENE_TEST");
  EXPECT_EQ(scene->state, Scene::STATE_NOT_BUILT);
  EXPECT_EQ(scene->getRoot()->getFirstChild(), scene->getContainer());
  EXPECT_EQ(scene->getParent(), nullptr);
  EXPECT_EQ(scene->findComponent("logo"), nullptr);

  WindowListenerList &listeners = *Display::instance()->getWindowListenerList();
  scene->activate();
  EXPECT_EQ(scene->state, Scene::STATE_INACTIVE);
  EXPECT_TRUE(listeners.contains(scene->getInputDispatcher()));
  ASSERT_NE(scene->findComponent("logo"), nullptr);
  EXPECT_EQ(scene->findComponent("lost"), nullptr);

  SceneFrames frames(*scene);
  // One key is pending when the scene is deactivated and another comes while it is inactive.
  // Neither may surface in the first frame after reactivation.
  frames.key(KEY_A);
  scene->deactivate();
  EXPECT_FALSE(listeners.contains(scene->getInputDispatcher()));
  frames.key(KEY_A);
  scene->activate();
  frames.frame();
  EXPECT_EQ(taken(), Log{});
  frames.key(KEY_A);
  frames.frame();
  EXPECT_EQ(taken(), Log{"scene key 65"});
  // Built once: the components are not made again.
  GameNode *logo = scene->findComponent("logo");
  // The logo is the only component that can be made, so a second build would show as a sibling
  // after it.
  EXPECT_EQ(logo->getNextSibling(), nullptr);
}

TEST_F(SceneTest, DialogStackOrdersInputAndModalBlocks) {
  SceneFrames frames(*scene);
  Dialog *a = scene->getDialog("DIALOG_A", false);
  ASSERT_NE(a, nullptr);
  // The flag counts only when the dialog is first made: asking again with true returns the same
  // dialog, still not blocking.
  EXPECT_EQ(scene->getDialog("DIALOG_A", true), a);
  EXPECT_FALSE(a->chain.blocking);
  EXPECT_EQ(scene->getDialog("DIALOG_BROKEN", false), nullptr);
  EXPECT_EQ(scene->getDialog("NOT_A_DIALOG", false), nullptr);
  EXPECT_EQ(scene->getDialog("NO_DESCRIPTION", false), nullptr);
  Dialog *b = scene->getDialog("DIALOG_B", true);
  ASSERT_NE(b, nullptr);
  Probe probeA(log, "A", false);
  Probe probeB(log, "B", false);
  a->chain.addListener(&probeA, true);
  b->chain.addListener(&probeB, true);

  scene->showDialog(a);
  scene->showDialog(b);
  // Open dialogs follow the container in the order they were shown, while input starts from the
  // last one shown.
  EXPECT_EQ(scene->getContainer()->getNextSibling(), a);
  EXPECT_EQ(a->getNextSibling(), b);

  // The modal dialog sees everything and passes nothing on.
  frames.click(150, 150);
  EXPECT_EQ(taken(), (Log{"B down 150,150", "B up 150,150"}));
  frames.key(KEY_A);
  frames.move(10, 10);
  frames.frame();
  EXPECT_EQ(taken(), (Log{"B key 65", "B move 10,10"}));

  // No frame runs before the next click, so closing must take B out of the input order at once.
  scene->closeDialog(b);
  // A click inside a dialog stops there; one outside falls through.
  frames.click(150, 150);
  EXPECT_EQ(taken(), (Log{"A down 150,150", "A up 150,150"}));
  frames.click(50, 50);
  EXPECT_EQ(taken(), (Log{"A down 50,50", "scene down 50,50", "A up 50,50",
                          "scene up 50,50"}));
  frames.key(KEY_A);
  frames.frame();
  EXPECT_EQ(taken(), (Log{"A key 65", "scene key 65"}));

  // Shown again while open, a dialog is listed once.
  scene->showDialog(a);
  EXPECT_EQ(scene->getOpenDialogs().size(), 1u);
  frames.key(KEY_A);
  frames.frame();
  EXPECT_EQ(taken(), (Log{"A key 65", "scene key 65"}));
  EXPECT_EQ(a->getNextSibling(), nullptr);
}

TEST_F(SceneTest, ClosedDialogsLeaveTheTreeAndComeBack) {
  SceneFrames frames(*scene);
  Dialog *b = scene->getDialog("DIALOG_B", false);
  scene->showDialog(b);
  frames.frame();

  // Asked for while open, the dialog is closed and handed back.
  EXPECT_EQ(scene->getDialog("DIALOG_B", false), b);
  // Closing has two steps: the dialog leaves the open list and asks for removal at once, but keeps
  // its parent until the next frame detaches it.
  EXPECT_FALSE(scene->isOpen(b));
  EXPECT_TRUE(b->isRemoveRequested());
  EXPECT_EQ(b->getParent(), scene->getRoot());
  frames.frame();
  EXPECT_EQ(b->getParent(), nullptr);

  // Showing has to clear the removal request, or the following frame would detach the dialog
  // again.
  scene->showDialog(b);
  frames.frame();
  EXPECT_EQ(b->getParent(), scene->getRoot());
  EXPECT_FALSE(b->isRemoveRequested());
  EXPECT_TRUE(b->chain.useList);

  // The extra reference keeps the old dialog alive, so its chain can still be read and the new
  // dialog cannot reuse its address, which would spoil the comparison.
  RefPtr<Dialog> old(b);
  scene->closeAllDialogs();
  EXPECT_FALSE(old->chain.useList);
  Dialog *fresh = scene->getDialog("DIALOG_B", false);
  EXPECT_NE(fresh, old.get());
}

TEST_F(SceneTest, HandlersMayOpenAndCloseDialogsDuringAMove) {
  SceneFrames frames(*scene);
  Dialog *a = scene->getDialog("DIALOG_A", false);
  Dialog *b = scene->getDialog("DIALOG_B", false);
  Probe probeA(log, "A", false);
  Probe probeB(log, "B", false);
  a->chain.addListener(&probeA, true);
  b->chain.addListener(&probeB, true);
  scene->showDialog(a);

  // A's own chain is closed while it is walked; the scene's listener then
  // swaps the dialogs and empties the table.
  probeA.whenMoved = [&] { scene->closeDialog(a); };
  bool swapped = false;
  sceneProbe.whenMoved = [&] {
    if (std::exchange(swapped, true)) {
      return;
    }
    scene->showDialog(b);
    scene->closeAllDialogs();
    // closeAllDialogs() forgot the old A, so this makes a new one without a probe, and the second
    // move is logged by the scene alone.
    scene->showDialog(scene->getDialog("DIALOG_A", false));
  };
  frames.move(20, 20);
  frames.move(30, 30);
  frames.frame();
  EXPECT_EQ(taken(),
            (Log{"A move 20,20", "scene move 20,20", "scene move 30,30"}));
  EXPECT_EQ(scene->getOpenDialogs().size(), 1u);
}

// A drag pressed at 150,150: where the pointer goes, and where the dialog, which starts at
// 100,100, should then stand.
struct DragCase {
  const char *what;
  int32_t toX;
  int32_t toY;
  int32_t dialogX;
  int32_t dialogY;
};

TEST_F(SceneTest, DragStartsPastThreePixels) {
  // Once started, a drag applies the whole distance, not just the part past the threshold: 154 -
  // 150 moves x from 100 to 104.
  const std::vector<DragCase> cases = {
      {"three pixels each way stay a click", 153, 147, 100, 100},
      {"four pixels right start the drag", 154, 150, 104, 100},
      {"four pixels up start the drag", 150, 146, 100, 96},
  };
  SceneFrames frames(*scene);
  for (const DragCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, getDialog() would return the dialog already moved by the case before.
    scene->closeAllDialogs();
    Dialog *a = scene->getDialog("DIALOG_A", false);
    Probe probeA(log, "A", false);
    a->chain.addListener(&probeA, true);
    scene->showDialog(a);

    frames.press(150, 150);
    frames.move(c.toX, c.toY, MK_LBUTTON);
    frames.frame();
    EXPECT_EQ(a->getX(), c.dialogX);
    EXPECT_EQ(a->getY(), c.dialogY);
    bool dragging = c.dialogX != 100 || c.dialogY != 100;
    // While dragged, the dialog's widgets hear nothing.
    EXPECT_EQ(a->chain.useList, !dragging);
    if (dragging) {
      frames.move(c.toX + 10, c.toY + 5, MK_LBUTTON);
      frames.frame();
      EXPECT_EQ(a->getX(), c.dialogX + 10);
      EXPECT_EQ(a->getY(), c.dialogY + 5);
    }
    taken();
    frames.release(c.toX, c.toY);
    frames.frame();
    // The release is consumed by the dialog either way.
    Log expected;
    if (!dragging) {
      expected.push_back("A up " + std::to_string(c.toX) + "," +
                         std::to_string(c.toY));
    }
    EXPECT_EQ(taken(), expected);
    EXPECT_TRUE(a->chain.useList);
    EXPECT_EQ(a->getDragState(), Dialog::DRAG_IDLE);
    // The probe ends with this pass while the scene still holds the dialog, so it has to leave the
    // chain first.
    a->chain.removeListener(&probeA);
  }
}

} // namespace

namespace {

// The image's alpha is 0x40, so blending it over black would darken the colour; finding 0x123456
// unchanged shows a plain copy. The image is 8 x 6, so 7,5 is its last pixel and 8,6 the first one
// past it, which must stay black.
TEST(SceneBackground, DrawnOpaquelyUnderTheTree) {
  DisplayScope display;
  gui_test::ResourceScope resources;
  resources.add("images", "bg",
                gui_test::filledSurface(8, 6, 0x40123456).get());
  DescriptionScope descriptions(
      R"(<Scene id="SCENE_BG" scenebackground="bg" section="images"/><Scene id="SCENE_EMPTY"/>)");
  const Node &dialogs =
      DialogDescriptions::instance()->document.findNode("dialogs");
  RefPtr<Scene> scene(new Scene(&dialogs.findNode("SCENE_BG")));
  RefPtr<Scene> empty(new Scene(&dialogs.findNode("SCENE_EMPTY")));
  scene->activate();
  empty->activate();
  ASSERT_NE(scene->getBackground(), nullptr);
  EXPECT_EQ(empty->getBackground(), nullptr);

  RefPtr<MemorySurface32> target(gui_test::filledSurface(20, 20, 0xFF000000));
  RefPtr<Canvas> canvas(target->createCanvas());
  // Drawn first, while the target is still plain black, so that any pixel painted by a scene
  // without a background would show.
  empty->draw(canvas.get());
  EXPECT_EQ(gui_test::pixelAt(*target, 0, 0), 0xFF000000u);
  scene->draw(canvas.get());
  EXPECT_EQ(gui_test::pixelAt(*target, 7, 5) & 0xFFFFFF, 0x123456u);
  EXPECT_EQ(gui_test::pixelAt(*target, 8, 6), 0xFF000000u);
  scene->deactivate();
  empty->deactivate();
}

} // namespace
