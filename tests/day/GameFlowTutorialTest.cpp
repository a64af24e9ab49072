#include "engine/core/Document.h"
#include "engine/core/Properties.h"
#include "game/day/DayClock.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/MessageId.h"
#include "game/screens/LastContinuedHint.h"
#include "game/screens/TutorialHintDialog.h"
#include "tests/day/GameStage.h"
#include "tests/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game_stage;

namespace {

constexpr const char *LEVEL = "FLOWTEST";
constexpr int32_t NONE = -1;
constexpr int32_t LAST_HINT = 8;
// More than the time a hint waits before a click counts.
constexpr uint32_t CLICK_DELAY_MS = 501;

GameFlow &flow() { return *GameFlow::instance(); }

float clockProgress() {
  return RestaurantState::instance()->clock->shiftProgress;
}

// The tutorial hints 0 to 8, each with a description; 7 leads to 8.
void describeHints() {
  for (int32_t id = 0; id <= LAST_HINT; ++id) {
    RefPtr<Node> hint(new Node("", "Node"));
    Properties::instance()->setNode("hint_desc_" + std::to_string(id),
                                    hint.get());
  }
}

class GameFlowTutorialTest : public GameStage {
protected:
  void SetUp() override {
    GameStage::SetUp();
    describeHints();
    writeLevel(GameMode::Tutorial, LEVEL, 2);
    startGame(GameMode::Tutorial, LEVEL);
    ASSERT_TRUE(runUntil([] { return !flow().halted; }));
  }

  // The hint open as the flow opens one.
  void openHint(int32_t id) {
    Dialog *dialog = game->getDialog("DIALOG_TUTORIAL_HINT", false);
    ASSERT_NE(dialog, nullptr);
    TutorialHintDialog::loadTutorialHint(id, dialog);
    game->showDialog(dialog);
    flow().tutorialHintDialog = asKindOf<TutorialHintDialog>(dialog);
  }
  int32_t openHintId() const {
    return flow().tutorialHintDialog != nullptr
               ? flow().tutorialHintDialog->hintId
               : NONE;
  }
};

// An event of the tutorial's first day against its step and open hint.
struct TutorialCase {
  int32_t step;
  int32_t openHint;
  int32_t event;
  // The hint then open, the hint continued, and the shift's share gained.
  int32_t opened;
  int32_t continued;
  float progress;
  bool movedOn;
};

TEST_F(GameFlowTutorialTest, EventsOpenAndContinueTheHintsInTurn) {
  const TutorialCase cases[] = {
      {-1, NONE, 0, 0, NONE, 0.0f, true},
      {0, NONE, 1, 1, NONE, 0.0f, true},
      {3, NONE, 5, 4, NONE, 0.0f, true},
      {3, NONE, 4, NONE, NONE, 0.3f, true},
      {4, NONE, 6, 5, NONE, 0.0f, true},
      {5, NONE, 8, 6, NONE, 0.0f, true},
      {0, NONE, 5, NONE, NONE, 0.0f, false},
      {-1, NONE, 11, NONE, NONE, 0.0f, false},
      {1, 2, 2, NONE, 2, 0.0f, true},
      {2, 3, 3, NONE, 3, 0.0f, true},
      {4, 5, 7, NONE, 5, 0.3f, true},
      {5, 6, 9, NONE, 6, 0.0f, true},
      {6, 7, 10, NONE, 7, 0.0f, true},
      {1, 2, 3, 2, NONE, 0.0f, false},
      {4, 5, 5, 5, NONE, 0.0f, false},
  };
  for (const TutorialCase &c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step) + ", hint " +
                 std::to_string(c.openHint) + ", event " +
                 std::to_string(c.event));
    game->closeAllDialogs();
    flow().tutorialHintDialog = nullptr;
    flow().nextTutorialHint = NONE;
    if (c.openHint != NONE) {
      ASSERT_NO_FATAL_FAILURE(openHint(c.openHint));
    }
    lastContinuedHint = c.step;
    const float before = clockProgress();
    EXPECT_EQ(flow().showTutorialHint(c.event), c.movedOn);
    EXPECT_EQ(openHintId(), c.opened);
    EXPECT_EQ(lastContinuedHint, c.continued != NONE ? c.continued : c.step);
    EXPECT_FLOAT_EQ(clockProgress() - before, c.progress);
  }
}

// Outside the tutorial's first day no event moves anything.
TEST_F(GameFlowTutorialTest, OnlyTheFirstDayHasSteps) {
  LevelDescription::instance()->currentDay = 2;
  lastContinuedHint = -1;
  EXPECT_FALSE(flow().showTutorialHint(0));
  EXPECT_EQ(openHintId(), NONE);
}

// A continued hint with a follow-up opens it once the dialog has gone;
// the hint on trash gives way to the next when no table has any; the last
// hint continued ends the day, the staff leaving at once.
TEST_F(GameFlowTutorialTest, FollowUpsOpenAfterTheHintAndTheLastEndsTheDay) {
  struct FollowUp {
    int32_t next;
    int32_t opened;
  };
  for (const FollowUp &f : {FollowUp{3, 3}, FollowUp{7, 8}}) {
    SCOPED_TRACE(f.next);
    game->closeAllDialogs();
    ASSERT_NO_FATAL_FAILURE(openHint(f.next - 1));
    run(DIALOG_FADE_MS);
    flow().tutorialHintDialog->nextHintId = f.next;
    flow().tutorialHintDialog->continueHint();
    EXPECT_EQ(flow().nextTutorialHint, f.next);
    run(DIALOG_FADE_MS);
    EXPECT_EQ(openHintId(), f.opened);
    EXPECT_EQ(flow().nextTutorialHint, NONE);
  }
  run(DIALOG_FADE_MS);
  flow().tutorialHintDialog->nextHintId = NONE;
  flow().tutorialHintDialog->continueHint();
  EXPECT_EQ(lastContinuedHint, LAST_HINT);
  frame();
  EXPECT_TRUE(flow().tutorialDayOver || flow().dayFinishedHeard);
  ASSERT_TRUE(runUntil([this] {
    return SceneManager::instance()->getRequested() == menu.get();
  }));
  EXPECT_EQ(game->session->count(), 0);
}

// The content's own hints, read from the program's description of texts.
void describeHintsFromContent() {
  RefPtr<Document> texts(new Document(""));
  ASSERT_TRUE(
      texts->loadFile(CULINARO_SOURCE_DIR "/content/properties/text.xml"));
  for (int32_t id = 0; id <= LAST_HINT; ++id) {
    const std::string name = "hint_desc_" + std::to_string(id);
    Node &hint = texts->findNode(name);
    ASSERT_NE(&hint, &DUMMY_NODE) << name;
    Properties::instance()->setNode(name, &hint);
  }
}

// The content's chain walked through the first day as the game tells it:
// the worker at work opens the first hint, clicks lead to the next, the
// group events to theirs, and the last hint continued closes the day and
// goes back to the map.
TEST_F(GameFlowTutorialTest, TheContentsChainLeadsThroughTheFirstDayToItsEnd) {
  ManualClock clock;
  ASSERT_NO_FATAL_FAILURE(describeHintsFromContent());
  leaveGame();
  startGame(GameMode::Tutorial, LEVEL);
  // The worker at work opens the first hint.
  ASSERT_TRUE(runUntil([this] { return openHintId() == 0; }));

  std::vector<int32_t> shown;
  auto continueByClick = [&] {
    ASSERT_NE(flow().tutorialHintDialog, nullptr);
    shown.push_back(openHintId());
    run(DIALOG_FADE_MS);
    clock.advance(CLICK_DELAY_MS);
    TutorialHintDialog::onClickContinue(flow().tutorialHintDialog, nullptr);
    ASSERT_EQ(flow().tutorialHintDialog, nullptr) << "continued";
    // The next hint opens once this one has gone.
    run(DIALOG_FADE_MS + 2 * FRAME_MS);
  };
  for (int step = 0; step < 4; ++step) {
    ASSERT_NO_FATAL_FAILURE(continueByClick());
  }
  EXPECT_EQ(openHintId(), NONE) << "the counter's hint ends a row";
  EXPECT_TRUE(flow().showTutorialHint(5)) << "a group has sat down";
  ASSERT_NO_FATAL_FAILURE(continueByClick());
  EXPECT_TRUE(flow().showTutorialHint(6)) << "a seated guest thinks";
  ASSERT_EQ(openHintId(), 5);
  shown.push_back(5);
  run(DIALOG_FADE_MS);
  clock.advance(CLICK_DELAY_MS);
  TutorialHintDialog::onClickContinue(flow().tutorialHintDialog, nullptr);
  EXPECT_EQ(openHintId(), 5) << "it waits for its event";
  EXPECT_TRUE(flow().showTutorialHint(7)) << "a guest eats";
  run(DIALOG_FADE_MS + 2 * FRAME_MS);
  // With no table to clear, the hint on clearing gives way to the last.
  for (int step = 0; step < 2; ++step) {
    ASSERT_NO_FATAL_FAILURE(continueByClick());
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 8}));
  EXPECT_EQ(lastContinuedHint, LAST_HINT);
  ASSERT_TRUE(runUntil([this] {
    return SceneManager::instance()->getRequested() == menu.get();
  }));
}

} // namespace
