#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/screens/BlockingHintDialog.h"
#include "game/screens/LastContinuedHint.h"
#include "game/screens/TutorialHintDialog.h"
#include "platform/WideText.h"
#include "tests/restaurant/MessageRecorder.h"
#include "tests/screens/QuestionHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace question_test;

namespace {

// Past the 400 ms fade and the 500 ms before clicks count, at 16 ms a
// frame.
constexpr int READY_FRAMES = 33;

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
    hintDialog("TutorialHintDialog", "DIALOG_TUTORIAL_HINT");

using TutorialMessages =
    MessageRecorder<MSG_TUTORIAL_HINT_CLOSED, MSG_TUTORIAL_HINT_NEXT>;

struct HintKeys {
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

  RefPtr<Scene> scene{new Scene(nullptr)};
  QuestionScope scope{scene.get(), DIALOGS};
};

TEST_F(HintDialogsTest, OnlyAHintWithADescriptionExistsAndAskingAddsNone) {
  describeHint(3, {});
  EXPECT_TRUE(HintDialog::hintDescriptionExists(3));
  EXPECT_FALSE(HintDialog::hintDescriptionExists(4));
  EXPECT_FALSE(HintDialog::hintDescriptionExists(4));
  EXPECT_EQ(Properties::instance()->findNode("hint_desc_4"), nullptr);
}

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

TEST_F(HintDialogsTest, ContinuingABlockingHintRecordsItAndCloses) {
  describeHint(5, {});
  player().dirty = false;
  RefPtr<Dialog> hint(open<BlockingHintDialog>("DIALOG_BLOCKING_HINT", 5));
  scope.frames(READY_FRAMES);
  clickContinue(hint.get());
  EXPECT_EQ(lastContinuedHint, 5);
  EXPECT_EQ(player().shownHints, std::vector<int32_t>{5});
  EXPECT_TRUE(player().dirty);
  scope.frames(READY_FRAMES);
  EXPECT_FALSE(scene->isOpen(hint.get()));
}

// The next hint takes the open dialog's place; a next hint without a next
// of its own ends the row instead of showing itself again.
TEST_F(HintDialogsTest, TheNextBlockingHintFollowsInTheOpenDialogOnce) {
  HintKeys first;
  first.text = u"First.";
  first.hasNext = true;
  first.next = 8;
  describeHint(7, first);
  HintKeys second;
  second.text = u"Second.";
  describeHint(8, second);

  RefPtr<Dialog> hint(open<BlockingHintDialog>("DIALOG_BLOCKING_HINT", 7));
  scope.frames(READY_FRAMES);
  int32_t centreX = hint->getX() + hint->getWidth() / 2;
  // The next text is wider: the dialog grows about its centre.
  hint->findComponentOf<Sprite>("LABEL_TEXT")->setWidth(500);
  clickContinue(hint.get());
  EXPECT_EQ(hint->getWidth(), 560);
  EXPECT_EQ(hint->getX() + hint->getWidth() / 2, centreX);
  scope.frames(READY_FRAMES);
  ASSERT_TRUE(scene->isOpen(hint.get()));
  EXPECT_EQ(textOf(hint.get(), "LABEL_TEXT"), "Second.");
  EXPECT_EQ(lastContinuedHint, 7);

  clickContinue(hint.get());
  scope.frames(READY_FRAMES);
  EXPECT_FALSE(scene->isOpen(hint.get()));
  EXPECT_EQ(lastContinuedHint, 8);
  EXPECT_EQ(player().shownHints, (std::vector<int32_t>{7, 8}));
}

// A next hint without a description is dropped with the row.
TEST_F(HintDialogsTest, ANextHintWithoutADescriptionEndsTheRow) {
  HintKeys first;
  first.hasNext = true;
  first.next = 99;
  describeHint(7, first);
  RefPtr<Dialog> hint(open<BlockingHintDialog>("DIALOG_BLOCKING_HINT", 7));
  scope.frames(READY_FRAMES);
  clickContinue(hint.get());
  scope.frames(READY_FRAMES);
  EXPECT_FALSE(scene->isOpen(hint.get()));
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

struct ClickCase {
  const char *what;
  int frames;
  int32_t y;
  bool continues;
};

// Beside the button a click counts only after 500 ms, and never on the
// bottom border.
TEST_F(HintDialogsTest, AClickBesideTheButtonCountsOnlyOnceTheHintWasRead) {
  const ClickCase cases[] = {
      {"at 496 ms", 31, 20, false},
      {"at 512 ms", 32, 20, true},
      {"on the border", 60, 570, false},
  };
  describeHint(4, {});
  for (const ClickCase &row : cases) {
    SCOPED_TRACE(row.what);
    lastContinuedHint = NO_CONTINUED_HINT;
    RefPtr<Dialog> hint(open<BlockingHintDialog>("DIALOG_BLOCKING_HINT", 4));
    scope.frames(row.frames);
    scene_test::SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, 5, row.y);
    scene_test::SceneFrames::send(WM_LBUTTONUP, 0, 5, row.y);
    scope.frame();
    EXPECT_EQ(lastContinuedHint, row.continues ? 4 : NO_CONTINUED_HINT);
    scene->closeAllDialogs();
  }
}

struct FreezeCase {
  const char *dialogName;
  bool haltedBefore;
  bool frozenWhileOpen;
};

// A hint that stops the game freezes every layer while it is open and gives
// back the state it found; one that does not leaves the layers alone.
TEST_F(HintDialogsTest, AHintThatStopsTheGameFreezesTheLayersWhileOpen) {
  const FreezeCase cases[] = {
      {"DIALOG_BLOCKING_HINT", false, true},
      {"DIALOG_BLOCKING_HINT", true, true},
      {"DIALOG_TUTORIAL_HINT", false, false},
      {"DIALOG_TUTORIAL_HINT", true, true},
  };
  describeHint(2, {});
  GameFlow *flow = GameFlow::instance();
  for (const FreezeCase &row : cases) {
    SCOPED_TRACE(std::string(row.dialogName) +
                 (row.haltedBefore ? " over a halted day" : ""));
    flow->halted = row.haltedBefore;
    for (const RefPtr<GameNode> &layer : flow->layers) {
      layer->suspended = row.haltedBefore;
    }
    RefPtr<HintDialog> hint(open<HintDialog>(row.dialogName, 2));
    for (const RefPtr<GameNode> &layer : flow->layers) {
      EXPECT_EQ(layer->suspended, row.frozenWhileOpen);
    }
    scope.frames(READY_FRAMES);
    scope.sounds.plays();
    hint->continueHint();
    scope.frames(READY_FRAMES);
    ASSERT_FALSE(scene->isOpen(hint.get()));
    EXPECT_EQ(flow->halted, row.haltedBefore);
    for (const RefPtr<GameNode> &layer : flow->layers) {
      EXPECT_EQ(layer->suspended, row.haltedBefore);
    }
    EXPECT_TRUE(scope.sounds.plays().empty()) << "a hint closes silently";
  }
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
    scope.frames(READY_FRAMES);
    clickContinue(hint.get());
    EXPECT_EQ(lastContinuedHint, 3);
    EXPECT_EQ(flow->nextTutorialHint, row.pending);
    EXPECT_EQ(flow->tutorialHintDialog, nullptr);
    scope.frames(READY_FRAMES);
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
  scope.frames(READY_FRAMES);
  TutorialHintDialog::onClickContinue(hint.get(), nullptr);
  scope.frames(READY_FRAMES);
  EXPECT_TRUE(scene->isOpen(hint.get()));
  EXPECT_EQ(lastContinuedHint, NO_CONTINUED_HINT);

  // The flow continues it when the event comes.
  hint->continueHint();
  scope.frames(READY_FRAMES);
  EXPECT_FALSE(scene->isOpen(hint.get()));
  EXPECT_EQ(lastContinuedHint, 6);
}

} // namespace
