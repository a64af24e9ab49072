/*
 * Opens dialogs from XML descriptions in a test scene and follows them through placing, fading in,
 * clicking, fading out and closing. The fixture supplies the scene, a scope that runs frames and
 * clicks, and the three images the ornament is made from. Fades move only when a test runs frames,
 * so each check depends on the frames run before it. A dialog is deaf until its fade-in is over,
 * so the closing tests run that fade, click OK and then run the fade-out. Closing shows in the
 * scene, in the sounds and as a message through the GameController hub.
 */
#include "game/screens/CulinaroDialog.h"

#include "engine/core/ClassRegistry.h"
#include "engine/graphics/ModifierFrame.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/screens/NameInputDialog.h"
#include "game/screens/PlayerSelectDialog.h"
#include "tests/screens/QuestionHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace question_test;

namespace {

// More than a 400 ms fade at 16 ms a frame.
constexpr int DIALOG_FADE_FRAMES = 30;

// 400 x 300 dialogs with an 80 x 40 OK button at (100, 100): as described,
// centred, and centred with the ornament.
const std::string DIALOGS = R"(
  <CulinaroDialog id="DIALOG_PLAIN" x="10" y="20" width="400" height="300">
    <Vector id="components">
      <Button name="BUTTON_OK" x="100" y="100" width="80" height="160"/>
    </Vector>
  </CulinaroDialog>
  <CulinaroDialog id="DIALOG_CENTRED" x="10" y="20" width="400" height="300"
                  autocenter="true"/>
  <CulinaroDialog id="DIALOG_CUPS" x="10" y="20" width="400" height="300"
                  autocenter="true" coffeecups="true"/>)";

// Taller than the top border, so that the ornament's overhang isn't zero and shows in the dialog's
// position.
constexpr int32_t CENTER_PIECE_HEIGHT = 40;
constexpr int32_t TOP_BORDER_HEIGHT = 30;
// Four frames of 16.
constexpr int32_t CUP_IMAGE_HEIGHT = 64;

// A global because the handler is a plain function with no object to write to. It outlives each
// test, so the fixture's constructor empties it.
std::vector<ControllerListener *> closedSenders;

bool recordClosed(ControllerListener *, ControllerListener *sender,
                  std::string) {
  closedSenders.push_back(sender);
  return false;
}

class CulinaroDialogTest : public ::testing::Test {
protected:
  CulinaroDialogTest() {
    centerPiece = gui_test::filledSurface(20, CENTER_PIECE_HEIGHT, 0xFF0000FF);
    topBorder = gui_test::filledSurface(10, TOP_BORDER_HEIGHT, 0xFF00FF00);
    cup = gui_test::filledSurface(12, CUP_IMAGE_HEIGHT, 0xFFFF0000);
    scope.resources.add("default", "DIALOGBORDER_CENTERPIECE",
                        centerPiece.get());
    scope.resources.add("default", "DIALOGBORDER_TOP_CENTER", topBorder.get());
    scope.resources.add("default", "DIALOGBORDER_COFFEECUP", cup.get());
    closedSenders.clear();
  }
  // Only the test that asks for a hub leaves one behind. Its dispatcher is taken off the window's
  // listener list first, while the hub still exists to name it.
  ~CulinaroDialogTest() override {
    if (GameController *hub = GameController::instance()) {
      Display::instance()->getWindowListenerList()->remove(
          hub->getDispatcher());
      GameController::releaseInstance();
    }
  }

  // Returns a plain pointer. Tests that look at a dialog after it has closed hold it in a RefPtr
  // of their own.
  CulinaroDialog *open(const std::string &dialogName) {
    Dialog *made = scene->getDialog(dialogName, true);
    EXPECT_TRUE(isKindOf(made, &CulinaroDialog::typeRecord));
    auto *dialog = static_cast<CulinaroDialog *>(made);
    scene->showDialog(dialog);
    return dialog;
  }
  // The plain dialog with its OK button bound to the common close.
  CulinaroDialog *openClosable() {
    CulinaroDialog *dialog = open("DIALOG_PLAIN");
    dialog->bindComponent("BUTTON_OK", dialog, CulinaroDialog::close,
                          dialog->chain);
    return dialog;
  }
  void clickOk(CulinaroDialog *dialog) {
    scope.clickWidget(
        static_cast<Sprite *>(dialog->findComponent("BUTTON_OK")));
  }

  // Declared before the scope, which is built with this scene's pointer; members are initialised
  // in the order of declaration.
  RefPtr<Scene> scene{new Scene(nullptr)};
  QuestionScope scope{scene.get(), DIALOGS};
  RefPtr<MemorySurface32> centerPiece;
  RefPtr<MemorySurface32> topBorder;
  RefPtr<MemorySurface32> cup;
};

struct KindCase {
  const char *className;
  const TypeRecord *record;
};

TEST(CulinaroDialogKindsTest, TheRegistryMakesEachDialogClassOfItsKind) {
  const KindCase cases[] = {
      {"CulinaroDialog", &CulinaroDialog::typeRecord},
      {"PlayerSelectDialog", &PlayerSelectDialog::typeRecord},
      {"NameInputDialog", &NameInputDialog::typeRecord},
  };
  for (const KindCase &kind : cases) {
    SCOPED_TRACE(kind.className);
    gui_test::Description description(std::string("<r><") + kind.className +
                                      " id=\"made\"/></r>");
    RefPtr<RefCounted> made(
        ClassRegistry::instance().createFromNode(description.node()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getTypeRecord(), kind.record);
    EXPECT_TRUE(isKindOf(made.get(), &CulinaroDialog::typeRecord));
    EXPECT_TRUE(isKindOf(made.get(), &Dialog::typeRecord));
    // Its hub part answers with the same record.
    auto *dialog = static_cast<CulinaroDialog *>(made.get());
    // The hub part is a second base class, so this call goes through another base pointer and must
    // still reach the override of the class that was made.
    EXPECT_EQ(static_cast<ControllerListener *>(dialog)->getTypeRecord(),
              kind.record);
  }
}

struct PlaceCase {
  const char *dialogName;
  int32_t x;
  int32_t y;
};

TEST_F(CulinaroDialogTest, OpensWhereDescribedOrCentredBelowItsOrnament) {
  // 200 and 150 are the margins that centre 400 x 300 in 800 x 600: (800 - 400) / 2 and (600 -
  // 300) / 2. The centred cases thus override the described 10 and 20.
  const PlaceCase cases[] = {
      {"DIALOG_PLAIN", 10, 20},
      {"DIALOG_CENTRED", 200, 150},
      // Half of the 10 px the centre piece stands above the top border.
      {"DIALOG_CUPS", 200, 155},
  };
  for (const PlaceCase &place : cases) {
    SCOPED_TRACE(place.dialogName);
    CulinaroDialog *dialog = open(place.dialogName);
    EXPECT_EQ(dialog->getX(), place.x);
    EXPECT_EQ(dialog->getY(), place.y);
  }
}

TEST_F(CulinaroDialogTest, IsDeafWhileFadingInAndClosesIntoAFreshDialog) {
  // This reference keeps the dialog readable after the scene has closed it. It also keeps its
  // address taken, without which the comparison with the fresh dialog at the end would prove
  // nothing.
  RefPtr<CulinaroDialog> dialog(openClosable());
  EXPECT_TRUE(dialog->isBuffered());
  EXPECT_TRUE(scope.sounds.plays().empty()) << "no sound before the fade";

  clickOk(dialog.get());
  scope.frames(DIALOG_FADE_FRAMES);
  EXPECT_TRUE(scene->isOpen(dialog.get())) << "the early click did nothing";
  EXPECT_EQ(dialog->getAlpha(), 255);
  EXPECT_FALSE(dialog->isBuffered()) << "as its description left it";
  EXPECT_EQ(scope.sounds.plays(), (std::vector<std::string>{"sample1"}));

  clickOk(dialog.get());
  // 13 frames are 208 ms, about half of the 400 ms fade. The 17 that follow make it 480 ms, past
  // the end.
  scope.frames(DIALOG_FADE_FRAMES / 2 - 2);
  EXPECT_TRUE(scene->isOpen(dialog.get())) << "still fading out";
  EXPECT_LT(dialog->getAlpha(), 255);
  scope.frames(DIALOG_FADE_FRAMES / 2 + 2);
  EXPECT_FALSE(scene->isOpen(dialog.get()));
  // Holds the closing sound alone, as the opening sound was already read above.
  EXPECT_EQ(scope.sounds.plays(), (std::vector<std::string>{"sample2"}));

  Dialog *next = scene->getDialog("DIALOG_PLAIN", true);
  EXPECT_NE(next, nullptr);
  EXPECT_NE(next, dialog.get());
}

TEST_F(CulinaroDialogTest, PostsDialogClosedOnlyWhenAHubExists) {
  // The pass without a hub has to come first, because a hub once created stays until the fixture's
  // destructor.
  for (bool withHub : {false, true}) {
    SCOPED_TRACE(withHub ? "with a hub" : "without a hub");
    std::unique_ptr<ControllerListener> observer;
    if (withHub) {
      GameController::create();
      observer = std::make_unique<ControllerListener>();
      observer->subscribe(MSG_DIALOG_CLOSED, recordClosed);
    }
    RefPtr<CulinaroDialog> dialog(openClosable());
    scope.frames(DIALOG_FADE_FRAMES);
    clickOk(dialog.get());
    // A second click while it fades out closes nothing more.
    clickOk(dialog.get());
    // 960 ms, enough for a second close to run its full fade and show up as a second sender.
    scope.frames(2 * DIALOG_FADE_FRAMES);
    EXPECT_FALSE(scene->isOpen(dialog.get()));
    if (withHub) {
      // The message is handed to the observer in the hub's update, so the list is read only after
      // it.
      GameController::instance()->update(0);
      // Exactly one entry, compared as the ControllerListener part, which is the pointer type the
      // handler receives.
      EXPECT_EQ(closedSenders,
                (std::vector<ControllerListener *>{
                    static_cast<ControllerListener *>(dialog.get())}));
    }
  }
}

TEST_F(CulinaroDialogTest, ClosesInItsOwnSceneWhenTheSceneChangedMeanwhile) {
  RefPtr<CulinaroDialog> dialog(openClosable());
  scope.frames(DIALOG_FADE_FRAMES);
  clickOk(dialog.get());

  // Replaces the current scene while the fade-out is still under way, so the close can't rely on
  // the current scene being the dialog's own.
  RefPtr<Scene> other(new Scene(nullptr));
  SceneManager::instance()->requestScene(other.get(), nullptr);
  scope.frame();
  ASSERT_EQ(SceneManager::instance()->getCurrent(), other.get());
  // The dialog's scene goes on running its walks to the end of the fade.
  for (int i = 0; i < DIALOG_FADE_FRAMES; ++i) {
    scene->getModifierUpdater()->update(FRAME_MS);
  }
  EXPECT_FALSE(scene->isOpen(dialog.get()));
  // Not only closed but gone from the scene's store, so nothing is left to take.
  EXPECT_EQ(scene->takeDialog("DIALOG_PLAIN"), nullptr);
}

TEST_F(CulinaroDialogTest, TheOrnamentSitsOnTheTopBorderAndTakesTheAlpha) {
  CulinaroDialog *cups = open("DIALOG_CUPS");
  Sprite *piece = cups->centerPieceSprite;
  Sprite *cupSprite = cups->coffeeCupSprite;
  ASSERT_NE(piece, nullptr);
  ASSERT_NE(cupSprite, nullptr);
  EXPECT_EQ(piece->getParent(), cups);
  EXPECT_EQ(cupSprite->getParent(), piece);
  // Half of the dialog's width of 400; the width change further down moves it to 150.
  EXPECT_EQ(piece->getX(), 200);
  EXPECT_EQ(piece->getY(), TOP_BORDER_HEIGHT);
  EXPECT_EQ(piece->getAnchorKind(), Sprite::ANCHOR_BOTTOM);
  EXPECT_EQ(cupSprite->getX(), -2);
  EXPECT_EQ(cupSprite->getY(), -4);
  // The image stacks four frames, so the sprite is 64 / 4 = 16 high and shows one at a time.
  EXPECT_EQ(cupSprite->getHeight(), CUP_IMAGE_HEIGHT / 4);
  EXPECT_EQ(cupSprite->getFrameCount(), 4);
  ASSERT_EQ(cupSprite->getModifiers().size(), 2u) << "frames and fade";
  EXPECT_TRUE(
      isKindOf(cupSprite->getModifiers()[0].get(), &ModifierFrame::typeRecord));

  // The cup steps a frame every 200 ms.
  scope.frames(15);
  // 15 frames are 240 ms, past the first step at 200 and short of the second at 400. Frame 1
  // starts 16 rows down the image.
  EXPECT_EQ(cupSprite->getCurrentFrame(), 1);
  EXPECT_EQ(cupSprite->getSourceRect()->y, CUP_IMAGE_HEIGHT / 4);

  cups->setWidth(300);
  EXPECT_EQ(piece->getX(), 150);
  // No frame runs between setting and reading the alpha, because the opening fade, 240 ms into its
  // 400, is still working on it.
  cups->setAlpha(128);
  EXPECT_EQ(piece->getAlpha(), 128);
  EXPECT_EQ(cupSprite->getAlpha(), 128);

  // Without the ornament both pointers are null, and setting the alpha has to cope with that.
  CulinaroDialog *plain = open("DIALOG_PLAIN");
  EXPECT_EQ(plain->centerPieceSprite, nullptr);
  EXPECT_EQ(plain->coffeeCupSprite, nullptr);
  plain->setAlpha(128);
  EXPECT_EQ(plain->getAlpha(), 128);
}

} // namespace
