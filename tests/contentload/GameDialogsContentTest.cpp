/*
 * Builds the game scene and its dialogs from the staged content and checks that the parts the code
 * looks up by name exist, have the right class and fit where they are placed. A table lists for
 * each dialog its class, labels and buttons, and one loop opens and checks them all. The scene's
 * own two buttons are checked by position and also by drawing: pixels are sampled before and after
 * the border is drawn over them. Another test looks up the two texts for a lost day.
 */
#include "engine/core/FastRound.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/RenderTask.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Scene.h"
#include "game/day/GameScene.h"
#include "game/screens/BlockingHintDialog.h"
#include "game/screens/EndDayDialog.h"
#include "game/screens/GameMenuDialog.h"
#include "game/screens/GameOverDialog.h"
#include "game/screens/HelpDialog.h"
#include "game/screens/InfoDialog.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/ScenarioCompleteDialog.h"
#include "game/screens/StartDayDialog.h"
#include "game/screens/TutorialHintDialog.h"
#include "tests/contentload/StagedContent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The border's top edge. On a screen 600 high it leaves a strip of 37 pixels, in which the scene's
// buttons must lie.
constexpr int32_t BORDER_Y = 563;
constexpr int32_t SCREEN_W = 800;
constexpr int32_t SCREEN_H = 600;
constexpr const char *HUD_PICTURES = "SECTION_LUNCHROOMDEFAULT";
// The treat button's right edge and the left end of the border's score
// panel.
constexpr int32_t TREAT_BUTTON_RIGHT = 12 + 64;
constexpr int32_t SCORE_LEFT = 470;

// One row of the table below. The record is compared by address with that of the dialog built, and
// an empty list, such as the pause dialog's buttons, just means there is nothing to check.
struct GameDialog {
  const char *name;
  const TypeRecord *record;
  std::vector<const char *> labels;
  std::vector<const char *> buttons;
};

// Every game dialog's class and what it looks up by name.
const std::vector<GameDialog> DIALOGS = {
    {"DIALOG_STARTDAY",
     &StartDayDialog::typeRecord,
     {"LABEL_RESTAURANT_HEADER", "LABEL_TARGET_NUMBER"},
     {"BUTTON_BEGIN"}},
    {"DIALOG_ENDDAY",
     &EndDayDialog::typeRecord,
     {"LABEL_HEADER", "LABEL_WHATYOUGOT_NUMBER", "LABEL_TARGET_NUMBER",
      "LABEL_TOTAL_NUMBER"},
     {"BUTTON_CONTINUE"}},
    {"DIALOG_GAMEOVER",
     &GameOverDialog::typeRecord,
     {"LABEL_HEADER", "LABEL_GAMEOVER"},
     {"BUTTON_TRYAGAIN", "BUTTON_QUIT"}},
    {"DIALOG_SCENARIOCOMPLETE",
     &ScenarioCompleteDialog::typeRecord,
     {"LABEL_TEXT"},
     {"BUTTON_OK"}},
    {"DIALOG_GAME_PAUSE", &PauseDialog::typeRecord, {"LABEL_TEXT"}, {}},
    {"DIALOG_GAME_MENU",
     &GameMenuDialog::typeRecord,
     {"LABEL_HEADER"},
     {"BUTTON_MENU_CONTINUE", "BUTTON_MENU_HELP", "BUTTON_MENU_OPTIONS",
      "BUTTON_MENU_STOP"}},
    {"DIALOG_HELP",
     &HelpDialog::typeRecord,
     {"LABEL_HEADER", "LABEL_INDEX"},
     {"BUTTON_PREV", "BUTTON_NEXT", "BUTTON_OK"}},
    {"DIALOG_INFO",
     &InfoDialog::typeRecord,
     {"LABEL_HEADER", "LABEL_VERSION", "LABEL_LICENCE"},
     {"BUTTON_OK"}},
    {"DIALOG_BLOCKING_HINT",
     &BlockingHintDialog::typeRecord,
     {"LABEL_HEADER", "LABEL_TEXT"},
     {"BUTTON_CLICK_CONTINUE"}},
    {"DIALOG_TUTORIAL_HINT",
     &TutorialHintDialog::typeRecord,
     {"LABEL_HEADER", "LABEL_TEXT"},
     {"BUTTON_CLICK_CONTINUE"}},
};

// A sprite's position is that of its anchor, so the edge is found by taking off the anchor's
// offset, rounded to whole pixels. At x = 100 with an offset of 32, the left edge is 68.
int32_t leftOf(const Sprite &sprite) {
  return sprite.getX() - fastRound(sprite.getAnchorOffsetX());
}
int32_t topOf(const Sprite &sprite) {
  return sprite.getY() - fastRound(sprite.getAnchorOffsetY());
}

// A button with its four frames, wholly inside its parent's box.
void expectButtonWithin(const Button &button, int32_t width, int32_t height) {
  // A failure here ends only this helper; the calling test goes on with its next check.
  ASSERT_NE(button.getImage(), nullptr);
  // The frames are stacked in one image and the button is as high as one of them, so a button 30
  // high needs an image 120 high.
  EXPECT_EQ(button.getHeight() * Button::FRAME_COUNT,
            button.getImage()->getHeight());
  EXPECT_GE(leftOf(button), 0);
  EXPECT_GE(topOf(button), 0);
  EXPECT_LE(leftOf(button) + button.getWidth(), width);
  EXPECT_LE(topOf(button) + button.getHeight(), height);
}

} // namespace

// Start-up makes the game scene from its description; its two buttons sit
// on the bottom border between the treat button and the score.
TEST_F(StagedContent, TheGameSceneBuildsWithItsButtonsOnTheBorder) {
  // Holds the scene for the whole test; the typed pointer taken from it below is only borrowed.
  RefPtr<RefCounted> made(
      DialogDescriptions::instance()->createDialog("SCENE_GAME"));
  auto *scene = asKindOf<GameScene>(made.get());
  ASSERT_NE(scene, nullptr);
  scene->buildFromDescription();
  // The right edge of whatever stands to the left, starting with the treat button at 12 + 64 = 76.
  // It moves on with each button, so the names must be listed from left to right.
  int32_t previousRight = TREAT_BUTTON_RIGHT;
  for (const char *name : {"BUTTON_PAUSE", "BUTTON_MENU"}) {
    SCOPED_TRACE(name);
    auto *button = asKindOf<Button>(scene->findComponent(name));
    ASSERT_NE(button, nullptr);
    // The score panel's left end is passed as the width, so a button reaching past x = 470 fails
    // even though the screen goes on to 800.
    expectButtonWithin(*button, SCORE_LEFT, SCREEN_H);
    EXPECT_GT(leftOf(*button), previousRight);
    EXPECT_GE(topOf(*button), BORDER_Y);
    ASSERT_NE(button->getTooltip(), nullptr);
    EXPECT_FALSE(button->getTooltip()->empty());
    previousRight = leftOf(*button) + button->getWidth();
  }

  // The HUD's border is drawn after the scene's buttons and leaves them in
  // view: the screen shows the same at each button's middle with it as
  // without it.
  Surface *borderImage = findLoaded<Surface>("GAME_BORDER", HUD_PICTURES);
  ASSERT_NE(borderImage, nullptr);
  RefPtr<GameNode> hud(new GameNode);
  // Placed by hand at the border's height, under a root of its own, so that it can be drawn
  // separately from the scene.
  GameNode::appendChild(hud.get(), new Sprite(0, BORDER_Y, borderImage));
  RefPtr<MemorySurface32> screen(new MemorySurface32(SCREEN_W, SCREEN_H));
  RefPtr<Canvas> canvas(screen->createCanvas());
  // Only the scene is drawn so far, so the samples taken next show the buttons without the border.
  RenderTask::renderWalk(canvas.get(), scene->getRoot(), scene->getRoot());
  std::vector<uint32_t> withoutBorder;
  for (const char *name : {"BUTTON_PAUSE", "BUTTON_MENU"}) {
    auto *button = asKindOf<Button>(scene->findComponent(name));
    // The middle is worked out from the edges, not from the position, since the anchor need not be
    // in the middle. A button with its left edge at 100 and a width of 64 is sampled at x = 132.
    withoutBorder.push_back(screen->pixelWords()[screen->pixelIndex(
        leftOf(*button) + button->getWidth() / 2,
        topOf(*button) + button->getHeight() / 2)]);
  }
  // Drawn onto the same surface without clearing it, so a pixel stays the same only where the
  // border lets the button show through.
  RenderTask::renderWalk(canvas.get(), hud.get(), hud.get());
  size_t index = 0;
  for (const char *name : {"BUTTON_PAUSE", "BUTTON_MENU"}) {
    SCOPED_TRACE(name);
    auto *button = asKindOf<Button>(scene->findComponent(name));
    // The index goes up with each name, so this loop must use the same order as the one that took
    // the samples.
    EXPECT_EQ(screen->pixelWords()[screen->pixelIndex(
                  leftOf(*button) + button->getWidth() / 2,
                  topOf(*button) + button->getHeight() / 2)],
              withoutBorder[index++]);
  }
  // Lets go of the border sprite, which was made with a plain new and is held by no reference in
  // this test.
  GameNode::releaseChildren(hud.get());
}

// Each dialog opens in the game scene as its own class, every label with a
// font and every labelled button inside the dialog.
TEST_F(StagedContent, TheDaysDialogsBuildInTheGameScene) {
  RefPtr<Scene> scene(new Scene(nullptr));
  for (const GameDialog &described : DIALOGS) {
    SCOPED_TRACE(described.name);
    Dialog *dialog = scene->getDialog(described.name, true);
    ASSERT_NE(dialog, nullptr);
    // Asks for the exact class. A kind test would also accept a class derived from the expected
    // one.
    EXPECT_EQ(dialog->getTypeRecord(), described.record);
    if (auto *hint = asKindOf<HintDialog>(dialog)) {
      // As it opens, before any hint's text is in.
      HintDialog::setTexts(hint);
    }
    for (const char *name : described.labels) {
      SCOPED_TRACE(name);
      auto *label = asKindOf<Label>(dialog->findComponent(name));
      ASSERT_NE(label, nullptr);
      EXPECT_NE(label->getFont(), nullptr);
    }
    for (const char *name : described.buttons) {
      SCOPED_TRACE(name);
      auto *button = asKindOf<Button>(dialog->findComponent(name));
      ASSERT_NE(button, nullptr);
      // The limits are the dialog's own size, as a button's position is counted from its dialog's
      // corner.
      expectButtonWithin(*button, dialog->getWidth(), dialog->getHeight());
      // The caption has to be the button's first child; any other component placed before it in
      // the description makes this fail.
      auto *text = asKindOf<Label>(button->getFirstChild());
      ASSERT_NE(text, nullptr);
      EXPECT_FALSE(text->getText().empty());
      // Catches a caption too long for its button, for example after a change of text or font.
      EXPECT_LE(text->getWidth(), button->getWidth());
    }
  }
}

// The lost day's two reasons, which the game-over dialog sets itself.
TEST_F(StagedContent, BothReasonsOfALostDayHaveTheirTexts) {
  // Building the dialog does not show that these exist, since its labels are checked above only
  // for a font.
  for (const char *id :
       {"TEXT_GAMEOVER_LOSTTEXT", "TEXT_GAMEOVER_ANGRY_CUSTOMERS_LOSTTEXT"}) {
    EXPECT_FALSE(properties().getText(id).empty()) << id;
  }
}
