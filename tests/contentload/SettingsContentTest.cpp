/*
 * Builds the settings dialog from the staged descriptions and checks its widgets against their
 * pictures and the dialog's frame, then opens it through the main menu's own handler. The helpers
 * measure in absolute coordinates, so a widget can be compared with the frame whatever its parent
 * is; this holds because the dialog stands at the origin.
 */
#include "engine/core/FastRound.h"
#include "engine/core/RefPtr.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Switch.h"
#include "engine/platform/Settings.h"
#include "game/screens/SelectionScene.h"
#include "game/screens/SettingsDialog.h"
#include "tests/contentload/StagedContent.h"

#include <cstdint>

namespace {

// The absolute position is that of the anchor, so its offset is taken off: an anchor at 300 with
// an offset of 25 gives a left edge of 275.
int32_t leftOf(const Sprite &sprite) {
  return GameNode::absoluteX(&sprite) - fastRound(sprite.getAnchorOffsetX());
}
int32_t topOf(const Sprite &sprite) {
  return GameNode::absoluteY(&sprite) - fastRound(sprite.getAnchorOffsetY());
}

// Wholly inside the dialog's frame, which stands at the origin.
void expectWithin(const Sprite &sprite, const Dialog &dialog) {
  EXPECT_GE(leftOf(sprite), 0);
  EXPECT_GE(topOf(sprite), 0);
  EXPECT_LE(leftOf(sprite) + sprite.getWidth(), dialog.getWidth());
  EXPECT_LE(topOf(sprite) + sprite.getHeight(), dialog.getHeight());
}

void expectLabel(const Label *label) {
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label->getFont(), nullptr);
  EXPECT_FALSE(label->getText().empty());
}

// Frames are stacked vertically, so a widget 30 high with eight frames needs a picture 240 high.
void expectFrames(const Sprite &sprite, int32_t frames) {
  ASSERT_NE(sprite.getImage(), nullptr);
  EXPECT_EQ(sprite.getHeight() * frames, sprite.getImage()->getHeight());
}

} // namespace

// The settings open as their own class: two switches of eight frames with
// their labels beside them, two sliders from 0 to 255 with a thumb and step
// buttons, and three labelled buttons, all inside the frame.
TEST_F(StagedContent, TheSettingsBuildWithTheirWidgets) {
  RefPtr<Scene> scene(new Scene(nullptr));
  Dialog *made = scene->getDialog(SettingsDialog::DIALOG_NAME, true);
  auto *dialog = asKindOf<SettingsDialog>(made);
  ASSERT_NE(dialog, nullptr);
  expectLabel(dialog->findComponentOf<Label>("LABEL_TITLE"));

  const struct {
    const char *switchName;
    const char *labelName;
  } switches[] = {{"SWITCH_FULLSCREEN", "LABEL_FULLSCREEN"},
                  {"SWITCH_SHOWHINTS", "LABEL_SHOWHINTS"}};
  for (const auto &described : switches) {
    SCOPED_TRACE(described.switchName);
    auto *widget = dialog->findComponentOf<Switch>(described.switchName);
    ASSERT_NE(widget, nullptr);
    expectFrames(*widget, Switch::FRAME_COUNT);
    expectWithin(*widget, *dialog);
    auto *label = dialog->findComponentOf<Label>(described.labelName);
    expectLabel(label);
    expectWithin(*label, *dialog);
    // Compares pointers: the switch must be tied to this very label, not to another with the same
    // text.
    EXPECT_EQ(widget->companion.get(), label);
    // Strict, so at least one pixel stays free: a switch at 40 that is 30 wide needs its label at
    // 71 or later.
    EXPECT_GT(leftOf(*label), leftOf(*widget) + widget->getWidth());
  }

  const struct {
    const char *sliderName;
    const char *labelName;
  } sliders[] = {{"SLIDER_FXVOL", "LABEL_FXVOL"},
                 {"SLIDER_MUSICVOL", "LABEL_MUSICVOL"}};
  for (const auto &described : sliders) {
    SCOPED_TRACE(described.sliderName);
    auto *slider = dialog->findComponentOf<Slider>(described.sliderName);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum, 0.0f);
    // The slider runs in the same unit as the stored volume. Whole numbers this small are exact in
    // a float, so plain equality is enough.
    EXPECT_EQ(slider->maximum, static_cast<float>(Settings::MAX_VOLUME));
    ASSERT_NE(slider->getImage(), nullptr);
    for (Button *part : {slider->getThumb(), slider->getDecrementButton(),
                         slider->getIncrementButton()}) {
      ASSERT_NE(part, nullptr);
      expectFrames(*part, Button::FRAME_COUNT);
    }
    // At both ends of the range the thumb stays inside the frame.
    for (float value : {slider->minimum, slider->maximum}) {
      slider->value = value;
      // Writing the value doesn't move the thumb by itself; it has to be placed before it is
      // measured.
      slider->placeThumb();
      expectWithin(*slider->getThumb(), *dialog);
    }
    expectWithin(*slider->getDecrementButton(), *dialog);
    expectWithin(*slider->getIncrementButton(), *dialog);
    auto *label = dialog->findComponentOf<Label>(described.labelName);
    expectLabel(label);
    EXPECT_LT(leftOf(*label) + label->getWidth(),
              leftOf(*slider->getDecrementButton()));
  }

  for (const char *name : {"BUTTON_OK", "BUTTON_CANCEL", "BUTTON_ABOUT"}) {
    SCOPED_TRACE(name);
    auto *button = dialog->findComponentOf<Button>(name);
    ASSERT_NE(button, nullptr);
    expectFrames(*button, Button::FRAME_COUNT);
    expectWithin(*button, *dialog);
    // The caption is expected as the button's first child, so the order of children in the
    // description matters.
    auto *text = asKindOf<Label>(button->getFirstChild());
    expectLabel(text);
    EXPECT_LE(text->getWidth(), button->getWidth());
  }
}

// The main menu's settings button finds the dialog and opens it.
TEST_F(StagedContent, TheMainMenuOpensTheSettings) {
  RefPtr<RefCounted> made(
      DialogDescriptions::instance()->createDialog("SCENE_SELECTION"));
  auto *menu = asKindOf<SelectionScene>(made.get());
  ASSERT_NE(menu, nullptr);
  // Calls the handler directly, without a click.
  SelectionScene::openSettings(menu, nullptr);
  // Ends the test on an empty list, since front() below needs an element.
  ASSERT_EQ(menu->getOpenDialogs().size(), 1u);
  EXPECT_NE(asKindOf<SettingsDialog>(menu->getOpenDialogs().front().get()),
            nullptr);
  // Leaves the menu without an open dialog before its last reference here goes.
  menu->closeAllDialogs();
}
