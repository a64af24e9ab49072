/*
 * Types cheat words into a running game and checks what each does, both in play and under the
 * pause menu. SetUp ties the words to GameFlow::onCheat in the KeySequenceListener; type sends
 * each character through the window and updates the listener, which calls back once a word is
 * complete. A cheat that acts puts a new label under the scene's root, so newestRootLabel tells
 * whether the word was taken. Each round starts a game, begins the day, and leaves the game again
 * with the score tables emptied.
 */
#include "engine/core/Properties.h"
#include "engine/data/HighScoreTables.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/day/DayGoals.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerSpawner.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/Staff.h"
#include "game/screens/KeySequenceListener.h"
#include "platform/WideText.h"
#include "tests/day/GameStage.h"
#include "tests/restaurant/MessageRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace game_stage;

namespace {

// The score table is looked up below as CAREER_FLOWTEST, so the two names must change together.
constexpr const char *LEVEL = "FLOWTEST";
constexpr int32_t TEXT_X = 100;
constexpr int32_t TEXT_Y = 100;
constexpr int32_t TEXT_MS = 2000;
constexpr int32_t TEXT_FADE_MS = 500;
constexpr float ROCKET_SPEED = 2000.0f;

// The game's cheat words with their codes, as the career map registers
// them for the game scene.
struct CheatWord {
  const char *word;
  int32_t code;
};
constexpr CheatWord CHEAT_WORDS[] = {
    {"n", 1},   {"rb", 2},      {"tt", 3},     {"rl", 4},
    {"er", 5},  {"l1", 19},     {"l2", 20},    {"l3", 21},
    {"l4", 22}, {"l5", 23},     {"bo", 24},    {"ms", 25},
    {"hc", 26}, {"people", 27}, {"score", 28}, {"help", 29},
};

RestaurantState &state() { return *RestaurantState::instance(); }

using CheatMessages = MessageRecorder<MSG_OVEN_BURNED, MSG_STOVE_OVERDUE>;

class GameFlowCheatTest : public GameStage {
protected:
  void SetUp() override {
    GameStage::SetUp();
    for (int32_t hint : {6, 8}) {
      RefPtr<Node> description(new Node("", "Node"));
      Properties::instance()->setNode("hint_desc_" + std::to_string(hint),
                                      description.get());
    }
    KeySequenceListener::create();
    for (const CheatWord &cheat : CHEAT_WORDS) {
      KeySequenceListener::instance()->keyWords[cheat.word] = {
          GameFlow::onCheat, cheat.code, game};
    }
    writeLevel(GameMode::Career, LEVEL, 2, DAY_LIMIT_MS);
  }
  void TearDown() override {
    // The listener's entries refer to the game, so it goes before the base class takes the stage
    // down.
    KeySequenceListener::releaseInstance();
    GameStage::TearDown();
  }

  // Each character through the window, worked by the listener's frame.
  void type(const std::string &word) {
    for (char code : word) {
      scene_test::SceneFrames::send(WM_CHAR, static_cast<WPARAM>(code), 0, 0);
      KeySequenceListener::instance()->update(FRAME_MS);
    }
  }
  // The newest label straight under the scene's root.
  Label *newestRootLabel() const {
    // The loop runs on to the last match, since children added later stand later in the list; null
    // means that there is no label at all.
    Label *found = nullptr;
    for (GameNode *child = game->getRoot()->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      if (auto *label = asKindOf<Label>(child)) {
        found = label;
      }
    }
    return found;
  }
};

// done is asked two frames after the word is typed. An empty text means that the label is still
// made but shows nothing.
struct CheatCase {
  const char *word;
  const char *text;
  std::function<bool()> done;
  // Money earned before the word, for the words that end the level.
  bool earnFirst = false;
};

// Each word does its action and confirms itself at (100, 100) for two
// seconds.
TEST_F(GameFlowCheatTest, EachWordActsAndShowsItsText) {
  // Declared ahead of the cases because their lambdas hold a reference to it, and filled anew for
  // each word.
  std::unique_ptr<CheatMessages> messages;
  auto dayIs = [](int32_t day) {
    return [day] { return LevelDescription::instance()->currentDay == day; };
  };
  // Exactly one entry is expected, which holds only because the tables are emptied after each
  // round.
  auto scoreEntered = [] {
    ScoreTable *table =
        HighScoreTables::instance()->getTable("CAREER_FLOWTEST");
    return table != nullptr && table->entries.size() == 1;
  };
  auto hintOpen = [this] {
    return openDialog("DIALOG_BLOCKING_HINT") != nullptr;
  };
  const CheatCase cases[] = {
      {"n", "Cheat: Next day",
       [] { return DayGoals::instance()->goalReached; }},
      {"rb", "Cheat: Rocket boots!",
       [] {
         // Near the boots' speed, whatever walking in takes off it.
         return CustomerManager::instance()->staff.front()->speed >
                ROCKET_SPEED / 2;
       }},
      {"tt", "Cheat: Trashy tables", [] { return true; }},
      {"rl", "Cheat: Lose day",
       [] {
         return !DayGoals::instance()->goalReached &&
                state().counters.moneyEarned == 0;
       }},
      {"er", "Cheat: End restaurant",
       [this, scoreEntered] {
         return openDialog("DIALOG_SCENARIOCOMPLETE") != nullptr &&
                scoreEntered();
       },
       true},
      {"l1", "Cheat: Goto day 1", dayIs(1)},
      {"l2", "Cheat: Goto day 2", dayIs(2)},
      {"l3", "Cheat: Goto day 3",
       [this, scoreEntered] {
         // l1 and l2 move to their day, but l3 ends the restaurant, as er does, and enters the
         // score.
         return openDialog("DIALOG_SCENARIOCOMPLETE") != nullptr &&
                scoreEntered();
       },
       true},
      {"bo", "",
       [&messages] {
         // The whole list is compared, so a repeated message or the other recorded id fails the
         // case too.
         return messages->ids == std::vector<int32_t>{MSG_OVEN_BURNED};
       }},
      {"ms", "",
       [&messages, hintOpen] {
         return messages->ids == std::vector<int32_t>{MSG_STOVE_OVERDUE} &&
                hintOpen();
       }},
      {"hc", "", hintOpen},
      {"people", "Cheat: lotta people",
       [] {
         return CustomerSpawner::instance()->rate !=
                CustomerSpawner::DEFAULT_RATE;
       }},
      {"score", "", [] { return state().counters.moneyEarned == 200; }},
      {"help", "", [] { return CustomerManager::instance()->debugOverlay; }},
  };
  for (const CheatCase &c : cases) {
    SCOPED_TRACE(c.word);
    startGame(GameMode::Career, LEVEL);
    ASSERT_NO_FATAL_FAILURE(beginDay());
    // The recorder starts after the day has begun, so messages from the opening of the day are not
    // in its list.
    messages = std::make_unique<CheatMessages>();
    if (c.earnFirst) {
      earnTarget();
    }
    // The label from before the word is kept so that an older label cannot pass for the new one.
    // For words with an empty text this is what shows that a label was made.
    Label *before = newestRootLabel();
    type(c.word);
    Label *text = newestRootLabel();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text, before);
    EXPECT_EQ(wideToNarrow(text->getText()), c.text);
    EXPECT_EQ(text->getX(), TEXT_X);
    EXPECT_EQ(text->getY(), TEXT_Y);
    frame();
    frame();
    EXPECT_TRUE(c.done());
    // The held reference keeps the label readable after the scene drops it. After the full 2000 ms
    // it still hangs under the root; the 500 ms fade and two spare frames later it is gone.
    RefPtr<Label> held(text);
    run(TEXT_MS);
    EXPECT_EQ(held->getParent(), game->getRoot());
    run(TEXT_FADE_MS + 2 * FRAME_MS);
    EXPECT_EQ(held->getParent(), nullptr);
    messages.reset();
    leaveGame();
    HighScoreTables::instance()->tables.clear();
  }
}

// The pause stops the day: a word typed under the game menu does nothing,
// so the menu's continue still gives the day back.
TEST_F(GameFlowCheatTest, WordsDoNothingWhileTheGameIsPaused) {
  constexpr int32_t PAUSE_FADE_MS = 500;
  for (const CheatWord &cheat : CHEAT_WORDS) {
    SCOPED_TRACE(cheat.word);
    startGame(GameMode::Career, LEVEL);
    ASSERT_NO_FATAL_FAILURE(beginDay());
    scene_test::sendClickOn(game->findComponentOf<Button>("BUTTON_MENU"));
    run(PAUSE_FADE_MS + DIALOG_FADE_MS);
    ASSERT_NE(openDialog("DIALOG_GAME_MENU"), nullptr);
    Label *before = newestRootLabel();
    type(cheat.word);
    frame();
    // l1 would leave the day at 1 even if it worked, so for that word the unchanged label is the
    // telling check.
    EXPECT_EQ(newestRootLabel(), before);
    EXPECT_EQ(LevelDescription::instance()->currentDay, 1);
    EXPECT_FALSE(DayGoals::instance()->goalReached);
    ASSERT_NO_FATAL_FAILURE(answer("DIALOG_GAME_MENU", "BUTTON_MENU_CONTINUE"));
    run(PAUSE_FADE_MS + DIALOG_FADE_MS);
    EXPECT_FALSE(GameFlow::instance()->paused);
    leaveGame();
    HighScoreTables::instance()->tables.clear();
  }
}

} // namespace
