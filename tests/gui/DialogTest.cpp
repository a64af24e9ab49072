/*
 * Checks how a Dialog built from an XML description arrives at its size, its own image and the
 * order of its input listeners. Most tests describe a dialog, read the size it has after
 * construction, draw it on a memory surface and then look at the painter's count or at pixels of
 * the dialog's image. TilePainter rounds sizes up to whole tiles, so a fitted size is easy to tell
 * from an asked one. The last test goes through a scene and a display instead, since it follows a
 * click along the listener chain to a bound widget.
 */
#include "engine/gui/Dialog.h"
#include "engine/core/ClassRegistration.h"
#include "engine/graphics/Canvas.h"
#include "engine/gui/Button.h"
#include "engine/gui/InputLabel.h"
#include "engine/gui/Painter.h"
#include "engine/gui/Slider.h"
#include "engine/gui/ToolTip.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gui_test;
using namespace scene_test;

namespace {

// Fills whole tiles of 10 pixels and counts its paints.
class TilePainter : public Painter {
public:
  explicit TilePainter(Abstract *description) : Painter(description) {}
  void paint(Canvas *) override {
    ++paints;
    // Marks the picture as up to date. Without this the dialog would be asked to paint again on
    // the next draw, and the count of 1 after two draws in the first test would not hold.
    dirty = false;
  }
  // Rounds up to the next multiple of 10 by integer division: 95 gives 104 / 10 = 10 tiles, so
  // 100, while an exact 100 gives 109 / 10 = 10 and stays 100.
  int32_t fitWidth(int32_t width) override { return (width + 9) / 10 * 10; }
  int32_t fitHeight(int32_t height) override { return (height + 9) / 10 * 10; }
  int paints = 0;
};
// The name must equal the XML element's name, as that is how a description asks for this class.
// Being a namespace-scope constant, it is built before the tests run.
const ClassRegistration registration("TilePainter",
                                     createDescribed<TilePainter>);

// Builds a dialog from its attributes and the elements nested in it. The caller gets the owning
// pointer; the description is a local that ends on return.
RefPtr<Dialog> describedDialog(const std::string &attributes,
                               const std::string &inside = "") {
  // The outer element is needed because node() hands out the first node inside the document's
  // root, which here is the Dialog.
  Description description("<r><Dialog " + attributes + ">" + inside +
                          "</Dialog></r>");
  return RefPtr<Dialog>(new Dialog(description.node()));
}

struct Target {
  // Declared before the canvas, which is created from it: members are initialised in the order of
  // declaration.
  RefPtr<MemorySurface32> surface{new MemorySurface32(800, 600)};
  RefPtr<Canvas> canvas{surface->createCanvas()};
};

// The described width of 300 does not decide the size here. The painter is asked to fit the
// minimum, so 95 becomes 100 and 41 becomes 50.
TEST(Dialog, PainterFitsTheAskedSizeAndRepaintsOnChange) {
  Target target;
  RefPtr<Dialog> dialog =
      describedDialog("width=\"300\" minwidth=\"95\" minheight=\"41\"",
                      "<TilePainter id=\"painter\"/>");
  auto *painter = static_cast<TilePainter *>(dialog->getPainter());
  ASSERT_NE(painter, nullptr);
  EXPECT_EQ(dialog->getWidth(), 100);
  EXPECT_EQ(dialog->getHeight(), 50);

  dialog->draw(target.canvas.get());
  EXPECT_EQ(painter->paints, 1);
  ASSERT_NE(dialog->getImage(), nullptr);
  EXPECT_EQ(dialog->getImage()->getWidth(), 100);
  EXPECT_FALSE(dialog->isRepaintNeeded());
  // Nothing changed since the last draw, so the image is reused and the count stays at 1.
  dialog->draw(target.canvas.get());
  EXPECT_EQ(painter->paints, 1);

  // A new width goes through the painter again: 111 is rounded up to 120, and the next draw paints
  // a second time into an image of that width.
  dialog->setWidth(111);
  dialog->draw(target.canvas.get());
  EXPECT_EQ(painter->paints, 2);
  EXPECT_EQ(dialog->getImage()->getWidth(), 120);
}

// With autoenlarge off the painter's rounding is not applied: 73 stays 73 instead of becoming 80,
// and 31 does not become 40.
TEST(Dialog, PainterWithoutAutoEnlargeKeepsTheDescribedSize) {
  RefPtr<Dialog> dialog =
      describedDialog("width=\"73\" height=\"31\" autoenlarge=\"false\"",
                      "<TilePainter id=\"painter\"/>");
  EXPECT_EQ(dialog->getWidth(), 73);
  EXPECT_EQ(dialog->getHeight(), 31);
  // An element whose class is not registered leaves the dialog without a painter, and construction
  // still succeeds.
  RefPtr<Dialog> unknown = describedDialog("width=\"73\" height=\"31\"",
                                           "<NoSuchPainter id=\"painter\"/>");
  EXPECT_EQ(unknown->getPainter(), nullptr);
}

TEST(Dialog, SharedPainterByItsDescriptionName) {
  DescriptionScope descriptions("");
  // The painter is described outside the dialog, so it must be loaded before a dialog naming it by
  // painterid is built.
  ASSERT_TRUE(DialogDescriptions::instance()->document.loadText(
      R"(<d><TilePainter id="SHARED_PAINTER"/></d>)"));
  RefPtr<Dialog> shared =
      describedDialog(R"(painterid="SHARED_PAINTER" minwidth="12")");
  ASSERT_NE(shared->getPainter(), nullptr);
  // The shared painter fits sizes as a nested one does: the minimum of 12 takes two tiles, 20.
  EXPECT_EQ(shared->getWidth(), 20);
  RefPtr<Dialog> missing = describedDialog(R"(painterid="NO_SUCH_PAINTER")");
  EXPECT_EQ(missing->getPainter(), nullptr);
}

TEST(Dialog, BufferedComponentsAreDrawnIntoTheImage) {
  Target target;
  RefPtr<Dialog> dialog =
      describedDialog("width=\"40\" height=\"30\" usebuffer=\"true\"");
  // With a buffer the components reach the screen as part of the dialog's image, so their
  // container is hidden and does not draw them a second time.
  EXPECT_FALSE(dialog->getContainer()->isVisible());
  dialog->setBackground(filledSurface(40, 30, 0xFF000080).get());
  RefPtr<Sprite> component(
      new Sprite(10, 5, filledSurface(4, 4, 0xFFFF0000).get()));
  dialog->addComponent(component.get());

  dialog->draw(target.canvas.get());
  auto *image = static_cast<MemorySurface32 *>(dialog->getImage());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(pixelAt(*image, 0, 0), 0xFF000080u);
  // The component covers x 10 to 13 and y 5 to 8 of the image, so (11, 6) lies inside it, while
  // (0, 0) above shows the background.
  EXPECT_EQ(pixelAt(*image, 11, 6), 0xFFFF0000u);
  EXPECT_FALSE(dialog->isRepaintNeeded());

  // A changed component repaints the buffer on the next draw.
  component->setImage(filledSurface(4, 4, 0xFF00FF00).get());
  dialog->draw(target.canvas.get());
  // The image is fetched again after the draw, so the test does not depend on the dialog keeping
  // the same surface.
  image = static_cast<MemorySurface32 *>(dialog->getImage());
  EXPECT_EQ(pixelAt(*image, 11, 6), 0xFF00FF00u);
}

// Without a buffer the container stays visible and draws the components itself, so the dialog
// never needs an image of its own.
TEST(Dialog, WithoutPainterOrBackgroundNothingOfItsOwnIsDrawn) {
  Target target;
  RefPtr<Dialog> dialog = describedDialog("width=\"40\" height=\"30\"");
  RefPtr<Sprite> component(
      new Sprite(10, 5, filledSurface(4, 4, 0xFFFF0000).get()));
  dialog->addComponent(component.get());
  dialog->draw(target.canvas.get());
  EXPECT_EQ(dialog->getImage(), nullptr);
  EXPECT_TRUE(dialog->getContainer()->isVisible());
}

// The context is the test's vector. Sources are stored as plain pointers and compared by identity,
// so the widgets must outlive the checks.
void recordClick(void *context, RefCounted *source) {
  static_cast<std::vector<RefCounted *> *>(context)->push_back(source);
}

RefPtr<Button> buttonAt(const char *name, int32_t x, int32_t y) {
  RefPtr<Button> button(new Button(
      x, y, filledSurface(40, 80, 0xFFFFFFFF).get(), nullptr, nullptr));
  // bindComponent finds a component by this name.
  button->name = name;
  return button;
}

// Builds up the listener chain one binding at a time and then proves its order with a real click.
TEST(Dialog, BoundWidgetsComeFirstAndTheLatestBoundFirstOfAll) {
  DisplayScope display;
  DescriptionScope descriptions(R"(
    <Dialog id="DIALOG" x="100" y="100" width="200" height="200"/>)");
  RefPtr<ToolTip> toolTip(new ToolTip(nullptr));
  // Must come before the scene makes the dialog: the tooltip is expected at the head of the
  // dialog's chain without the test adding it.
  ToolTip::setGlobal(toolTip.get());
  Description sceneDescription("<r><Scene id=\"SCENE\"/></r>");
  RefPtr<Scene> scene(new Scene(sceneDescription.node()));
  Dialog *dialog = scene->getDialog("DIALOG", false);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->chain.listeners,
            (std::vector<InputListener *>{toolTip.get(), dialog}));

  RefPtr<Button> first = buttonAt("first", 10, 10);
  RefPtr<Button> second = buttonAt("second", 10, 10);
  Description sliderDescription(
      R"(<r><Slider name="slider" width="100" height="10"><Button id="button" width="10" height="40"/><Button id="decbutton" width="10" height="40"/><Button id="incbutton" width="10" height="40"/></Slider></r>)");
  RefPtr<Slider> slider(new Slider(sliderDescription.node()));
  dialog->addComponent(slider.get());
  Description fieldDescription(
      R"(<r><InputLabel name="field" y="150" width="50" height="10"/></r>)");
  RefPtr<InputLabel> field(new InputLabel(fieldDescription.node()));
  dialog->addComponent(field.get());
  // A plain sprite is found by name and returned like the others, but it takes no input, so
  // binding it leaves the chain as it was.
  RefPtr<Sprite> picture(new Sprite(0, 0, 5, 5));
  picture->name = "picture";
  dialog->addComponent(first.get());
  dialog->addComponent(second.get());
  dialog->addComponent(picture.get());
  std::vector<RefCounted *> clicks;
  EXPECT_EQ(dialog->bindComponent("first", &clicks, recordClick, dialog->chain),
            first.get());
  EXPECT_EQ(
      dialog->bindComponent("second", &clicks, recordClick, dialog->chain),
      second.get());
  EXPECT_EQ(
      dialog->bindComponent("picture", &clicks, recordClick, dialog->chain),
      picture.get());
  EXPECT_EQ(
      dialog->bindComponent("missing", &clicks, recordClick, dialog->chain),
      nullptr);
  // Binding again moves nothing twice.
  dialog->bindComponent("second", &clicks, recordClick, dialog->chain);
  EXPECT_EQ(dialog->chain.listeners,
            (std::vector<InputListener *>{second.get(), first.get(),
                                          toolTip.get(), dialog}));
  // The slider brings its two buttons along and they go in front of it, so a press on a button is
  // offered to that button before the slider can take it.
  dialog->bindComponent("slider", &clicks, recordClick, dialog->chain);
  EXPECT_EQ(dialog->chain.listeners,
            (std::vector<InputListener *>{slider->getDecrementButton(),
                                          slider->getIncrementButton(),
                                          slider.get(), second.get(),
                                          first.get(), toolTip.get(), dialog}));
  EXPECT_EQ(slider->context, &clicks);
  dialog->bindComponent("field", &clicks, recordClick, dialog->chain);
  EXPECT_EQ(dialog->chain.listeners.front(), field.get());
  EXPECT_EQ(field->context, &clicks);
  // The slider's buttons join the chain but do not receive the caller's context; the slider itself
  // does.
  EXPECT_NE(slider->getIncrementButton()->context, &clicks);

  // The two buttons overlap: the click goes to the one bound last.
  SceneFrames frames(*scene);
  scene->showDialog(dialog);
  // With the dialog at (100, 100) and both buttons at (10, 10) in it, the point (120, 120) is (10,
  // 10) inside either button. Only the order in the chain can decide between them.
  frames.move(120, 120);
  frames.click(120, 120);
  EXPECT_EQ(clicks, std::vector<RefCounted *>{second.get()});
  // The global tooltip would otherwise carry over into later tests.
  ToolTip::setGlobal(nullptr);
}

} // namespace
