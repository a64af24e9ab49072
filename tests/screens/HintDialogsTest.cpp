#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/screens/BlockingHintDialog.h"
#include "game/screens/LastContinuedHint.h"
#include "game/screens/NonBlockingHintDialog.h"
#include "game/screens/TutorialHintDialog.h"
#include "platform/WideText.h"
#include "tests/restaurant/MessageRecorder.h"
#include "tests/screens/QuestionHarness.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace question_test;

namespace {

// Past the 400 ms fade at 16 ms a frame. The frames leave the clock the
// hints read alone: a test moves it by hand.
constexpr int FADE_FRAMES = 26;
constexpr uint32_t READ_MS = 501;

// A 200 px header, a 300 x 60 text and a 40 px continue button standing by
// its top centre.
std::string hintDialog(const char *className, const char *dialogName) {
  return std::string("<") + className + " id=\"" + dialogName +
         R"(" width="400" height="300">
      <Vector id="components">
        <Label name="LABEL_HEADER" y="20" width="200" height="20" autofitsize="false"/>
        <Label name="LABEL_TEXT" y="60" width="300" height="60" autofitsize="false"/>
        <Button name="BUTTON_CLICK_CONTINUE" x="100" y="200" width="80" height="160"
                anchorpoint="top"/>
      </Vector></)" +
         className + ">";
}

const std::string DIALOGS =
    hintDialog("BlockingHintDialog", "DIALOG_BLOCKING_HINT") +
    hintDialog("TutorialHintDialog", "DIALOG_TUTORIAL_HINT") +
    hintDialog("NonBlockingHintDialog", "DIALOG_NONBLOCKING_HINT");

using TutorialMessages =
    MessageRecorder<MSG_TUTORIAL_HINT_CLOSED, MSG_TUTORIAL_HINT_NEXT>;

struct Arrow {
  int32_t x;
  int32_t y;
};

struct HintKeys {
  std::vector<Arrow> arrows;
  const char16_t *header = nullptr;
  const char16_t *text = u"";
  int32_t next = 0;
  bool hasNext = false;
  bool hasSuspend = false;
  bool suspend = false;
  bool hasWaits = false;
  bool waits = false;
};

class HintDialogsTest : public ::testing::Test {
protected:
  HintDialogsTest() {
    hintPopup = scope.sounds.loadSample("hint.wav");
    scope.resources.add("SECTION_SOUND", "SOUND_HINT_POPUP", hintPopup.get());
    scope.resources.add(
        "SECTION_DIALOGS", "HINT_ARROW",
        gui_test::filledSurface(ARROW_WIDTH, ARROW_HEIGHT, 0).get());
    lastContinuedHint = NO_CONTINUED_HINT;
    PlayerManager::create();
    PlayerManager::instance()->addPlayer(new CulinaroPlayer("Ann"));
    GameFlow::create();
  }
  ~HintDialogsTest() override {
    if (GameController *hub = GameController::instance()) {
      Display::instance()->getWindowListenerList()->remove(
          hub->getDispatcher());
      GameController::releaseInstance();
    }
    GameFlow::releaseInstance();
    PlayerManager::releaseInstance();
  }

  static void describeHint(int32_t id, const HintKeys &keys) {
    RefPtr<Node> hint(new Node("hint_desc_" + std::to_string(id), "Node"));
    if (keys.header != nullptr) {
      hint->add(Value::makeText("HEADER", keys.header, false));
    }
    hint->add(Value::makeText("HINT", keys.text, false));
    if (keys.hasNext) {
      hint->add(Value::makeInteger("TRIGGER_NEXT_IDX", keys.next, false));
    }
    if (keys.hasSuspend) {
      hint->add(Value::makeBoolean("SUSPEND_GAME", keys.suspend));
    }
    if (keys.hasWaits) {
      hint->add(Value::makeBoolean("WAITS_FOR_EVENT", keys.waits));
    }
    if (!keys.arrows.empty()) {
      RefPtr<Vector> arrows(new Vector("ARROW_POSITIONS"));
      for (const Arrow &arrow : keys.arrows) {
        RefPtr<Node> point(new Node("", "Node"));
        point->add(Value::makeInteger("x", arrow.x, false));
        point->add(Value::makeInteger("y", arrow.y, false));
        arrows->add(point.get());
      }
      hint->add(arrows.get());
    }
    Properties::instance()->setNode(hint->name, hint.get());
  }
  template <typename T> T *open(const std::string &dialogName, int32_t id) {
    Dialog *made = scene->getDialog(dialogName, true);
    EXPECT_TRUE(isKindOf(made, &T::typeRecord)) << dialogName;
    if (isKindOf(made, &TutorialHintDialog::typeRecord)) {
      TutorialHintDialog::loadTutorialHint(id, made);
    } else {
      HintDialog::loadHint(made, id);
    }
    scene->showDialog(made);
    return static_cast<T *>(made);
  }
  // A press and release at that point, worked in the next frame.
  void clickAt(int32_t x, int32_t y) {
    scene_test::SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    scene_test::SceneFrames::send(WM_LBUTTONUP, 0, x, y);
    scope.frame();
  }
  // Faded in and open long enough for a click beside the button to count.
  void read() {
    scope.frames(FADE_FRAMES);
    clock.advance(READ_MS);
  }
  // The fade-out and the scene's close.
  void closing() { scope.frames(FADE_FRAMES); }
  static bool layersSuspended(bool suspended) {
    for (const RefPtr<GameNode> &layer : GameFlow::instance()->layers) {
      if (layer->suspended != suspended) {
        return false;
      }
    }
    return true;
  }
  static void setLayers(bool suspended) {
    for (const RefPtr<GameNode> &layer : GameFlow::instance()->layers) {
      layer->suspended = suspended;
    }
  }
  HintDialog *openHint(const std::string &dialogName) const {
    for (const RefPtr<Dialog> &dialog : scene->getOpenDialogs()) {
      if (dialog->name == dialogName) {
        return asKindOf<HintDialog>(dialog.get());
      }
    }
    return nullptr;
  }
  void clickContinue(Dialog *dialog) {
    scope.clickWidget(
        static_cast<Sprite *>(dialog->findComponent("BUTTON_CLICK_CONTINUE")));
  }
  static std::string textOf(Dialog *dialog, const std::string &labelName) {
    return wideToNarrow(dialog->findComponentOf<Label>(labelName)->getText());
  }
  static CulinaroPlayer &player() {
    return *asKindOf<CulinaroPlayer>(PlayerManager::instance()->getCurrent());
  }

  static constexpr int32_t ARROW_WIDTH = 20;
  static constexpr int32_t ARROW_HEIGHT = 16;

  ManualClock clock;
  RefPtr<Scene> scene{new Scene(nullptr)};
  QuestionScope scope{scene.get(), DIALOGS};
  RefPtr<SoundSample> hintPopup;
};

TEST_F(HintDialogsTest, LoadingFillsTheLabelsAndKeepsWhatTheHintLeavesOut) {
  HintKeys full;
  full.header = u"Welcome";
  full.text = u"Click the customer.";
  full.hasNext = true;
  full.next = 12;
  full.hasSuspend = true;
  full.suspend = false;
  describeHint(11, full);
  HintKeys bare;
  bare.text = u"Bare.";
  describeHint(12, bare);

  auto *hint = open<BlockingHintDialog>("DIALOG_BLOCKING_HINT", 11);
  EXPECT_EQ(hint->hintId, 11);
  EXPECT_EQ(textOf(hint, "LABEL_HEADER"), "Welcome");
  EXPECT_TRUE(hint->findComponent("LABEL_HEADER")->isVisible());
  EXPECT_EQ(textOf(hint, "LABEL_TEXT"), "Click the customer.");
  EXPECT_EQ(hint->nextHintId, 12);
  EXPECT_FALSE(hint->suspendGame);

  HintDialog::loadHint(hint, 12);
  EXPECT_EQ(hint->hintId, 12);
  EXPECT_FALSE(hint->findComponent("LABEL_HEADER")->isVisible());
  EXPECT_EQ(textOf(hint, "LABEL_TEXT"), "Bare.");
  EXPECT_EQ(hint->nextHintId, 12) << "kept";
  EXPECT_FALSE(hint->suspendGame) << "kept";
}

TEST_F(HintDialogsTest, ABlockingHintStopsTheGameByDefault) {
  describeHint(1, {});
  EXPECT_TRUE(open<BlockingHintDialog>("DIALOG_BLOCKING_HINT", 1)->suspendGame);
  EXPECT_FALSE(
      open<TutorialHintDialog>("DIALOG_TUTORIAL_HINT", 1)->suspendGame);
}

// A hint whose description is missing shows empty: it continues like any
// other and leads to no next hint, whatever the dialog held before.
TEST_F(HintDialogsTest, AHintWithoutADescriptionIsEmptyAndEndsItsRow) {
  HintKeys before;
  before.header = u"Before";
  before.text = u"Before.";
  before.hasNext = true;
  before.next = 21;
  describeHint(20, before);
  describeHint(21, {});
  auto *hint = open<BlockingHintDialog>("DIALOG_BLOCKING_HINT", 99);
  EXPECT_FALSE(hint->findComponent("LABEL_HEADER")->isVisible());
  EXPECT_EQ(textOf(hint, "LABEL_TEXT"), "");
  EXPECT_EQ(hint->nextHintId, HintDialog::NO_HINT);
  EXPECT_EQ(hint->arrowLayer->getFirstChild(), nullptr);
  EXPECT_EQ(Properties::instance()->findNode("hint_desc_99"), nullptr)
      << "looking adds no description";
  read();
  clickAt(5, 20);
  EXPECT_EQ(lastContinuedHint, 99);
  closing();
  EXPECT_TRUE(scene->getOpenDialogs().empty());

  GameController::create();
  TutorialMessages messages;
  open<TutorialHintDialog>("DIALOG_TUTORIAL_HINT", 98);
  read();
  clickAt(5, 20);
  closing();
  GameController::instance()->update(0);
  EXPECT_EQ(lastContinuedHint, 98);
  EXPECT_EQ(messages.ids, (std::vector<int32_t>{MSG_TUTORIAL_HINT_CLOSED,
                                                MSG_TUTORIAL_HINT_NEXT}));
}

// Each arrow points at its screen point from a layer outside the dialog,
// bobbing up and right of it and back every 800 ms; the layer is empty
// once the hint has gone and leaves the scene with the dialog.
TEST_F(HintDialogsTest, ArrowsBobAtTheirScreenPointsWhileTheHintIsOpen) {
  HintKeys keys;
  keys.arrows = {{100, 200}, {300, 400}};
  describeHint(3, keys);
  RefPtr<HintDialog> hint(open<HintDialog>("DIALOG_BLOCKING_HINT", 3));
  RefPtr<GameNode> layer = hint->arrowLayer;
  ASSERT_EQ(layer->getParent(), scene->getRoot());
  std::vector<Sprite *> arrows;
  for (GameNode *node = layer->getFirstChild(); node != nullptr;
       node = node->getNextSibling()) {
    arrows.push_back(static_cast<Sprite *>(node));
  }
  ASSERT_EQ(arrows.size(), 2U);
  // Within a pixel of each end of its way, as the frames fall.
  auto expectAt = [&arrows](size_t index, int32_t x, int32_t y) {
    EXPECT_NEAR(arrows[index]->getX(), x, 1) << "arrow " << index;
    EXPECT_NEAR(arrows[index]->getY(), y, 1) << "arrow " << index;
  };
  // The tip, its bottom-left corner, on the point.
  EXPECT_EQ(arrows[0]->getAnchorKind(), Sprite::ANCHOR_BOTTOM_LEFT);
  expectAt(0, 100, 200);
  scope.frames(25);
  expectAt(0, 100, 200);
  expectAt(1, 300, 400);
  scope.frames(25);
  expectAt(0, 110, 190);
  expectAt(1, 310, 390);
  scope.frames(25);
  expectAt(0, 100, 200);

  hint->continueHint();
  closing();
  EXPECT_EQ(layer->getFirstChild(), nullptr);
  EXPECT_EQ(layer->getParent(), scene->getRoot());
  hint = nullptr;
  scope.frame();
  EXPECT_EQ(layer->getParent(), nullptr);
}

struct ClickCase {
  const char *what;
  uint32_t openMs;
  int32_t y;
  bool continues;
};

// Beside the button a click counts only after 500 ms by the clock, and
// never on the bottom border.
TEST_F(HintDialogsTest, AClickBesideTheButtonCountsOnlyOnceTheHintWasRead) {
  const ClickCase cases[] = {
      {"at 499 ms", 499, 20, false},
      {"at 501 ms", 501, 20, true},
      {"on the border", 501, 570, false},
      {"on the border much later", 60000, 570, false},
  };
  describeHint(4, {});
  for (const char *dialogName :
       {"DIALOG_BLOCKING_HINT", "DIALOG_TUTORIAL_HINT"}) {
    for (const ClickCase &row : cases) {
      SCOPED_TRACE(std::string(dialogName) + " " + row.what);
      lastContinuedHint = NO_CONTINUED_HINT;
      open<HintDialog>(dialogName, 4);
      scope.frames(FADE_FRAMES);
      clock.advance(row.openMs);
      clickAt(5, row.y);
      EXPECT_EQ(lastContinuedHint, row.continues ? 4 : NO_CONTINUED_HINT);
      scene->closeAllDialogs();
    }
  }
}

struct RecordCase {
  const char *dialogName;
  bool byButton;
  bool records;
};

// Only the blocking kind records the hint as shown for the player, by its
// button or a click beside it.
TEST_F(HintDialogsTest, OnlyABlockingHintIsRecordedAsShown) {
  const RecordCase cases[] = {
      {"DIALOG_BLOCKING_HINT", true, true},
      {"DIALOG_BLOCKING_HINT", false, true},
      {"DIALOG_TUTORIAL_HINT", true, false},
      {"DIALOG_TUTORIAL_HINT", false, false},
  };
  describeHint(5, {});
  for (const RecordCase &row : cases) {
    SCOPED_TRACE(std::string(row.dialogName) +
                 (row.byButton ? " by its button" : " by a click beside it"));
    player().shownHints.clear();
    player().dirty = false;
    RefPtr<Dialog> hint(open<HintDialog>(row.dialogName, 5));
    read();
    if (row.byButton) {
      clickContinue(hint.get());
    } else {
      clickAt(5, 20);
    }
    EXPECT_EQ(lastContinuedHint, 5);
    EXPECT_EQ(player().shownHints,
              row.records ? std::vector<int32_t>{5} : std::vector<int32_t>{});
    EXPECT_EQ(player().dirty, row.records);
    closing();
    EXPECT_FALSE(scene->isOpen(hint.get()));
  }
}

// The next hint opens in a modal dialog of its own once the closing one has
// left the scene: loaded into the closing dialog, the fade-out already
// queued on it would take the next hint down unseen.
TEST_F(HintDialogsTest, TheNextBlockingHintOpensAfreshOnceTheFirstHasGone) {
  HintKeys first;
  first.text = u"First.";
  first.hasNext = true;
  first.next = 8;
  describeHint(7, first);
  HintKeys second;
  second.text = u"Second.";
  describeHint(8, second);

  RefPtr<HintDialog> closing7(open<HintDialog>("DIALOG_BLOCKING_HINT", 7));
  read();
  clickAt(5, 20);
  EXPECT_EQ(lastContinuedHint, 7);
  EXPECT_EQ(openHint("DIALOG_BLOCKING_HINT"), closing7.get())
      << "nothing new while it fades out";
  closing();
  EXPECT_FALSE(scene->isOpen(closing7.get()));
  HintDialog *next = openHint("DIALOG_BLOCKING_HINT");
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, closing7.get());
  EXPECT_EQ(next->hintId, 8);
  EXPECT_EQ(textOf(next, "LABEL_TEXT"), "Second.");
  EXPECT_TRUE(next->chain.blocking);
  EXPECT_TRUE(layersSuspended(true));

  scope.frames(3 * FADE_FRAMES);
  ASSERT_EQ(openHint("DIALOG_BLOCKING_HINT"), next) << "it stays up";
  clock.advance(READ_MS);
  clickAt(5, 20);
  closing();
  EXPECT_TRUE(scene->getOpenDialogs().empty())
      << "a next hint without a next of its own ends the row";
  EXPECT_EQ(lastContinuedHint, 8);
  EXPECT_EQ(player().shownHints, (std::vector<int32_t>{7, 8}));
  EXPECT_TRUE(layersSuspended(false));
}

struct FreezeCase {
  const char *what;
  const char *dialogName;
  bool hasSuspend;
  bool suspend;
  bool suspendedBefore;
  bool frozenWhileOpen;
};

// A hint that stops the game freezes the seven layers from its opening;
// the end of any hint frees them and clears both flags. A hint pops up
// with its own sound and closes silently.
TEST_F(HintDialogsTest, AHintThatStopsTheGameFreezesTheLayersWhileOpen) {
  const FreezeCase cases[] = {
      {"blocking", "DIALOG_BLOCKING_HINT", false, false, false, true},
      {"blocking, told not to", "DIALOG_BLOCKING_HINT", true, false, false,
       false},
      {"tutorial", "DIALOG_TUTORIAL_HINT", false, false, false, false},
      {"tutorial, told to", "DIALOG_TUTORIAL_HINT", true, true, false, true},
      {"tutorial over frozen layers", "DIALOG_TUTORIAL_HINT", false, false,
       true, true},
  };
  GameFlow *flow = GameFlow::instance();
  for (const FreezeCase &row : cases) {
    SCOPED_TRACE(row.what);
    HintKeys keys;
    keys.hasSuspend = row.hasSuspend;
    keys.suspend = row.suspend;
    describeHint(2, keys);
    flow->halted = row.suspendedBefore;
    flow->resumeKitchen = true;
    setLayers(row.suspendedBefore);
    RefPtr<HintDialog> hint(open<HintDialog>(row.dialogName, 2));
    EXPECT_TRUE(layersSuspended(row.frozenWhileOpen));
    EXPECT_EQ(flow->halted, row.frozenWhileOpen);
    scope.sounds.plays();
    read();
    EXPECT_EQ(scope.sounds.plays(), std::vector<std::string>{"sample3"});
    hint->continueHint();
    closing();
    ASSERT_FALSE(scene->isOpen(hint.get()));
    EXPECT_FALSE(flow->halted);
    EXPECT_FALSE(flow->resumeKitchen);
    EXPECT_TRUE(layersSuspended(false));
    EXPECT_TRUE(scope.sounds.plays().empty()) << "a hint closes silently";
  }
}

// A hint that ends under the pause leaves the game standing there: it only
// sets the flags the pause's end restores from.
TEST_F(HintDialogsTest, AHintEndingDuringAPauseFreesTheGameOnlyWithItsEnd) {
  describeHint(9, {});
  GameFlow *flow = GameFlow::instance();
  RefPtr<HintDialog> hint(open<HintDialog>("DIALOG_BLOCKING_HINT", 9));
  read();
  clickAt(5, 20);
  // The pause comes while the hint fades out.
  flow->paused = true;
  flow->setSuspended(true);
  closing();
  ASSERT_FALSE(scene->isOpen(hint.get()));
  EXPECT_FALSE(flow->halted);
  EXPECT_TRUE(layersSuspended(true)) << "not under the pause dialog";
  flow->afterUnpause();
  EXPECT_FALSE(flow->paused);
  EXPECT_TRUE(layersSuspended(false));
}

struct DisplayCase {
  const char *what;
  int32_t displayTime;
  int framesStillOpen;
};

// A hint beside the game closes itself once its display time has run out,
// and only then; without one it stays until clicked on itself.
TEST_F(HintDialogsTest, ANonBlockingHintGoesAfterItsDisplayTime) {
  const DisplayCase cases[] = {
      {"3000 ms", 3000, 187},
      {"no countdown", NonBlockingHintDialog::NO_COUNTDOWN, 1000},
  };
  describeHint(12, {});
  for (const DisplayCase &row : cases) {
    SCOPED_TRACE(row.what);
    lastContinuedHint = NO_CONTINUED_HINT;
    auto *hint = asKindOf<NonBlockingHintDialog>(
        scene->getDialog("DIALOG_NONBLOCKING_HINT", false));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->displayTime, NonBlockingHintDialog::NO_COUNTDOWN);
    HintDialog::loadHint(hint, 12);
    hint->displayTime = row.displayTime;
    scene->showDialog(hint);
    scope.frames(row.framesStillOpen);
    EXPECT_EQ(lastContinuedHint, NO_CONTINUED_HINT);
    scope.frame();
    EXPECT_EQ(lastContinuedHint, row.displayTime > 0 ? 12 : NO_CONTINUED_HINT);
    scene->closeAllDialogs();
  }
}

// It takes a click only on itself once read; a click beside it is left to
// the game, and its button records the hint.
TEST_F(HintDialogsTest, ANonBlockingHintTakesClicksOnlyOnItself) {
  describeHint(13, {});
  auto open13 = [this] {
    Dialog *hint = scene->getDialog("DIALOG_NONBLOCKING_HINT", false);
    HintDialog::loadHint(hint, 13);
    scene->showDialog(hint);
    return static_cast<NonBlockingHintDialog *>(hint);
  };
  NonBlockingHintDialog *hint = open13();
  scope.frames(FADE_FRAMES);
  clock.advance(499);
  EXPECT_FALSE(hint->onLeftButtonUp(5, 20, 0));
  clock.advance(2);
  EXPECT_FALSE(hint->onLeftButtonUp(700, 500, 0)) << "beside it";
  EXPECT_EQ(lastContinuedHint, NO_CONTINUED_HINT);
  EXPECT_TRUE(hint->onLeftButtonUp(5, 20, 0));
  EXPECT_EQ(lastContinuedHint, 13);
  EXPECT_TRUE(player().shownHints.empty());
  closing();

  hint = open13();
  read();
  clickContinue(hint);
  EXPECT_EQ(player().shownHints, std::vector<int32_t>{13});
}

// The dialog takes the width of its wider text and the height down to its
// button, or less the button's height without it.
TEST_F(HintDialogsTest, TheHintIsLaidOutRoundItsTexts) {
  describeHint(1, {});
  HintKeys waiting;
  waiting.hasWaits = true;
  waiting.waits = true;
  describeHint(2, waiting);
  auto *hint = open<HintDialog>("DIALOG_TUTORIAL_HINT", 1);
  Sprite *header = hint->findComponentOf<Sprite>("LABEL_HEADER");
  Sprite *text = hint->findComponentOf<Sprite>("LABEL_TEXT");
  Sprite *button = hint->findComponentOf<Sprite>("BUTTON_CLICK_CONTINUE");
  EXPECT_EQ(hint->getWidth(), 360);
  EXPECT_EQ(header->getX(), 180);
  EXPECT_EQ(header->getY(), 27);
  EXPECT_EQ(text->getX(), 180);
  EXPECT_EQ(text->getY(), 74);
  EXPECT_EQ(button->getX(), 180);
  EXPECT_EQ(button->getY(), 159);
  EXPECT_EQ(hint->getHeight(), 229);

  hint = open<HintDialog>("DIALOG_TUTORIAL_HINT", 2);
  EXPECT_EQ(hint->getHeight(), 149);

  // Texts narrower than the button leave room for it.
  hint = open<HintDialog>("DIALOG_BLOCKING_HINT", 1);
  hint->findComponentOf<Sprite>("LABEL_HEADER")->setWidth(20);
  hint->findComponentOf<Sprite>("LABEL_TEXT")->setWidth(30);
  HintDialog::setTexts(hint);
  EXPECT_EQ(hint->getWidth(), 80 + 60);
}

struct TutorialCase {
  const char *what;
  bool hasNext;
  int32_t pending;
  std::vector<int32_t> messages;
};

TEST_F(HintDialogsTest, ATutorialHintHandsOnToTheFlowByItsMessages) {
  const TutorialCase cases[] = {
      // The flow opens the pending hint once this one has gone.
      {"with a next hint", true, 4, {MSG_TUTORIAL_HINT_NEXT}},
      {"the last hint",
       false,
       -1,
       {MSG_TUTORIAL_HINT_CLOSED, MSG_TUTORIAL_HINT_NEXT}},
  };
  GameController::create();
  for (const TutorialCase &row : cases) {
    SCOPED_TRACE(row.what);
    HintKeys keys;
    keys.hasNext = row.hasNext;
    keys.next = 4;
    describeHint(3, keys);
    GameFlow *flow = GameFlow::instance();
    flow->nextTutorialHint = -1;
    TutorialMessages messages;
    RefPtr<TutorialHintDialog> hint(
        open<TutorialHintDialog>("DIALOG_TUTORIAL_HINT", 3));
    flow->tutorialHintDialog = hint.get();
    read();
    clickContinue(hint.get());
    EXPECT_EQ(lastContinuedHint, 3);
    EXPECT_EQ(flow->nextTutorialHint, row.pending);
    EXPECT_EQ(flow->tutorialHintDialog, nullptr);
    closing();
    GameController::instance()->update(0);
    EXPECT_FALSE(scene->isOpen(hint.get()));
    EXPECT_EQ(messages.ids, row.messages);
    EXPECT_TRUE(player().shownHints.empty())
        << "tutorial hints stay unrecorded";
  }
}

TEST_F(HintDialogsTest, ATutorialHintWaitingForAnEventIgnoresClicks) {
  HintKeys keys;
  keys.hasWaits = true;
  keys.waits = true;
  describeHint(6, keys);
  RefPtr<TutorialHintDialog> hint(
      open<TutorialHintDialog>("DIALOG_TUTORIAL_HINT", 6));
  EXPECT_TRUE(hint->waitsForEvent);
  EXPECT_FALSE(hint->findComponent("BUTTON_CLICK_CONTINUE")->isVisible());
  read();
  TutorialHintDialog::onClickContinue(hint.get(), nullptr);
  clickAt(5, 20);
  closing();
  EXPECT_TRUE(scene->isOpen(hint.get()));
  EXPECT_EQ(lastContinuedHint, NO_CONTINUED_HINT);

  // The flow continues it when the event comes.
  hint->continueHint();
  closing();
  EXPECT_FALSE(scene->isOpen(hint.get()));
  EXPECT_EQ(lastContinuedHint, 6);
}

} // namespace
