/*
 * Tests the question that stands between the player and quitting. A test opens a scene inside a
 * QuestionScope, raises the question through askQuitQuestion or a WM_CLOSE to the window, then
 * answers it by clicking a button while frames run. pauseStateOf copies the pause flags into one
 * value, so the state before, during and after the question can be compared whole. What YES does
 * is read from the posted quit, the players' list on disk and the player's dirty flag.
 */
#include "game/screens/QuitQuestion.h"
#include "engine/core/Properties.h"
#include "engine/data/PlayerManager.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/restaurant/Kitchen.h"
#include "tests/data/UserFolders.h"
#include "tests/screens/MenuTestSupport.h"
#include "tests/screens/QuestionHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace menu_test;
using namespace question_test;

namespace {

// The pause state a game can be in, as the question's freezing sees it.
struct PauseState {
  bool rootSuspended = false;
  bool halted = false;
  bool resumeKitchen = false;
  std::array<bool, GameFlow::LAYER_COUNT> layers{};
  bool glowing = false;

  // The defaulted comparison covers each member, so a flag added here is compared without further
  // work, but pauseStateOf has to fill it.
  bool operator==(const PauseState &) const = default;
};

PauseState pauseStateOf(Scene &scene) {
  PauseState state;
  state.rootSuspended = scene.getRoot()->suspended;
  // With no flow or kitchen the fields keep their false defaults, so a scene without a game still
  // gives a comparable state.
  if (GameFlow *flow = GameFlow::instance()) {
    state.halted = flow->halted;
    state.resumeKitchen = flow->resumeKitchen;
    for (size_t layer = 0; layer < GameFlow::LAYER_COUNT; ++layer) {
      state.layers[layer] = flow->layers[layer]->suspended;
    }
  }
  if (Kitchen *kitchen = Kitchen::instance()) {
    state.glowing = kitchen->isGlowing();
  }
  return state;
}

// A game under way: one layer already suspended, the kitchen glowing.
void startGame() {
  GameFlow::create();
  Kitchen::create();
  GameFlow::instance()->layers[2]->suspended = true;
  Kitchen::instance()->setGlow(true);
}

class QuitQuestionTest : public UserFolders {
protected:
  void open(Scene *scene) {
    scope = std::make_unique<QuestionScope>(scene);
    Properties::instance()->setText("TEXT_QUIT_HEADER", u"Leaving?");
    Properties::instance()->setText("TEXT_QUESTION_QUIT", u"Quit the game?");
    PlayerManager::create();
  }
  void TearDown() override {
    // The singletons are released while the scope's display and scene manager still stand; the
    // scope goes after them.
    PlayerManager::releaseInstance();
    GameFlow::releaseInstance();
    Kitchen::releaseInstance();
    scope.reset();
    UserFolders::TearDown();
  }
  // The window's close box, as the player presses it.
  void closeWindow() {
    // SendMessageA returns only once the window procedure has handled the message, so a test can
    // look for the question straight afterwards.
    SendMessageA(Display::instance()->getWindow(), WM_CLOSE, 0, 0);
  }

  std::unique_ptr<QuestionScope> scope;
};

struct SceneCase {
  const char *name;
  bool gameScene;
  bool gameRunning;
};

TEST_F(QuitQuestionTest, NoGivesBackExactlyThePauseStateOfBefore) {
  const SceneCase cases[] = {
      {"a menu scene", false, false},
      {"the game scene without a game", true, false},
      {"the game scene in a game", true, true},
  };
  for (const SceneCase &sceneCase : cases) {
    SCOPED_TRACE(sceneCase.name);
    RefPtr<Scene> scene(sceneCase.gameScene ? new GameScene(nullptr)
                                            : new Scene(nullptr));
    open(scene.get());
    if (sceneCase.gameRunning) {
      startGame();
    }
    PauseState before = pauseStateOf(*scene);

    askQuitQuestion();
    ASSERT_NE(scope->openQuestion(), nullptr);
    EXPECT_EQ(scope->openQuestion()->titleLabel->getText(), u"Leaving?");
    EXPECT_EQ(scope->openQuestion()->questionLabel->getText(),
              u"Quit the game?");
    PauseState frozen = pauseStateOf(*scene);
    if (sceneCase.gameRunning) {
      // startGame suspended layer 2 alone and lit the kitchen; the freeze suspends every layer and
      // puts the glow out.
      PauseState expected{true, true, true, {}, false};
      expected.layers.fill(true);
      EXPECT_EQ(frozen, expected);
    } else {
      EXPECT_EQ(frozen, before);
    }
    // Asked once more while it is open: the state to give back stays.
    askQuitQuestion();

    scope->answer(ANSWER_NO);
    EXPECT_EQ(scope->openQuestion(), nullptr);
    // Layer 2 must still be suspended and the others running. Resuming all layers would fail here,
    // and so would a second ask that had recorded the frozen state.
    EXPECT_EQ(pauseStateOf(*scene), before);
    EXPECT_FALSE(quitPosted());
    // Each case gets a fresh fixture by hand. The last SetUp is matched by the TearDown that gtest
    // itself calls, which then finds no scope.
    TearDown();
    SetUp();
  }
}

TEST_F(QuitQuestionTest, ClosingTheGameScenesWindowAsksFirst) {
  RefPtr<Scene> scene(new GameScene(nullptr));
  open(scene.get());
  startGame();
  closeWindow();
  EXPECT_NE(scope->openQuestion(), nullptr);
  EXPECT_TRUE(GameFlow::instance()->halted);
  EXPECT_FALSE(quitPosted());
}

TEST_F(QuitQuestionTest, YesSavesAnUnsavedCurrentPlayerAndQuits) {
  RefPtr<Scene> scene(new GameScene(nullptr));
  open(scene.get());
  PlayerManager *players = PlayerManager::instance();
  std::filesystem::path list = players->playersListPath();

  askQuitQuestion();
  scope->answer(ANSWER_YES);
  EXPECT_TRUE(quitPosted());
  EXPECT_FALSE(std::filesystem::exists(list)) << "no current player";

  ASSERT_NE(players->addPlayer(new CulinaroPlayer("Ann")), nullptr);
  // With the list removed and the player marked dirty, a list on disk afterwards can only come
  // from answering YES.
  std::filesystem::remove(list);
  players->getCurrent()->dirty = true;
  askQuitQuestion();
  scope->answer(ANSWER_YES);
  EXPECT_TRUE(quitPosted());
  EXPECT_TRUE(std::filesystem::exists(list));
  EXPECT_FALSE(players->getCurrent()->dirty);
}

} // namespace
