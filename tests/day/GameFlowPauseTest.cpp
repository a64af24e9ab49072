/*
 * Asks for a pause at different points of a day, by button, by menu and by loss of focus, and
 * checks dialogs, layers, sound, buttons and click routing. The fixture starts a career day and
 * leaves it at its start dialog, from which each test brings the day to the state it needs.
 * request sends the input and runs one frame, and endPause closes the dialog and waits until the
 * fade is over. Sound is muted outside the game object, so a test that leaves a game while paused
 * has to restore it itself.
 */
#include "engine/gui/Button.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "tests/day/GameStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game_stage;

namespace {

constexpr const char *LEVEL = "FLOWTEST";
// The tests wait at least this long before they look at a pause that is coming up or going away.
constexpr int32_t PAUSE_FADE_MS = 500;
constexpr int32_t HINT = 105;

GameFlow &flow() { return *GameFlow::instance(); }

// True when no layer runs. A false result says that at least one layer runs, not that they all do.
bool layersSuspended() {
  for (const RefPtr<GameNode> &layer : flow().layers) {
    if (!layer->suspended) {
      return false;
    }
  }
  return true;
}

// Where the day stands when the pause is asked for.
enum class DayState { RUNNING, PAUSE_SHOWN, NIGHT_UP, OPENING, HALTED };
// How it is asked for.
enum class Request { PAUSE_BUTTON, MENU_BUTTON, FOCUS_LOSS };

struct PauseCase {
  const char *what;
  DayState state;
  Request request;
  // The dialog that comes up, or none.
  const char *dialog;
  // Expected sound state after the request: the pause dialog silences the game, the game menu does
  // not. With a pause already shown, the mute is the first request's.
  bool muted;
  // The layers once the pause has ended (or, without a pause, once the
  // day has opened).
  bool suspendedAfter;
};

class GameFlowPauseTest : public GameStage {
protected:
  void SetUp() override {
    GameStage::SetUp();
    // The level file has to be there before startGame loads it.
    writeLevel(GameMode::Career, LEVEL, 2, DAY_LIMIT_MS);
    startGame(GameMode::Career, LEVEL);
  }

  Button *button(const char *name) const {
    return game->findComponentOf<Button>(name);
  }
  void request(Request how) {
    switch (how) {
    case Request::PAUSE_BUTTON:
      scene_test::sendClickOn(button("BUTTON_PAUSE"));
      break;
    case Request::MENU_BUTTON:
      scene_test::sendClickOn(button("BUTTON_MENU"));
      break;
    case Request::FOCUS_LOSS:
      // Losing the focus needs no enabled button, so it can also be tried during the night and the
      // opening.
      scene_test::SceneFrames::send(WM_KILLFOCUS, 0, 0, 0);
      break;
    }
    frame();
  }
  // The pause dialog takes any click; the menu its continue button.
  void endPause(const char *dialogName) {
    // Wrapped in a string so that the text is compared and not the pointers.
    if (std::string(dialogName) == "DIALOG_GAME_MENU") {
      ASSERT_NO_FATAL_FAILURE(answer(dialogName, "BUTTON_MENU_CONTINUE"));
    } else {
      // The dialog must have faded in before it is clicked.
      run(DIALOG_FADE_MS);
      scene_test::SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, 400, 300);
      scene_test::SceneFrames::send(WM_LBUTTONUP, 0, 400, 300);
      frame();
    }
    // The two extra frames let the steps that follow the fade take effect before the checks.
    run(PAUSE_FADE_MS + 2 * FRAME_MS);
  }
};

TEST_F(GameFlowPauseTest, APauseIsTakenOnlyWhileTheDayRuns) {
  const PauseCase cases[] = {
      {"running, pause button", DayState::RUNNING, Request::PAUSE_BUTTON,
       "DIALOG_GAME_PAUSE", true, false},
      {"running, menu button", DayState::RUNNING, Request::MENU_BUTTON,
       "DIALOG_GAME_MENU", false, false},
      {"running, focus lost", DayState::RUNNING, Request::FOCUS_LOSS,
       "DIALOG_GAME_PAUSE", true, false},
      {"halted by a hint", DayState::HALTED, Request::PAUSE_BUTTON,
       "DIALOG_GAME_PAUSE", true, true},
      {"pause already shown", DayState::PAUSE_SHOWN, Request::FOCUS_LOSS,
       nullptr, true, true},
      {"night up", DayState::NIGHT_UP, Request::FOCUS_LOSS, nullptr, false,
       true},
      {"opening fade", DayState::OPENING, Request::FOCUS_LOSS, nullptr, false,
       false},
  };
  for (const PauseCase &c : cases) {
    SCOPED_TRACE(c.what);
    switch (c.state) {
    case DayState::RUNNING:
    case DayState::HALTED:
      ASSERT_NO_FATAL_FAILURE(beginDay());
      if (c.state == DayState::HALTED) {
        // As a hint that suspends the game holds it.
        flow().halted = true;
        // With resumeKitchen false, the end of the pause leaves the layers suspended, as the hint
        // wants; hence the true in this case's last column.
        flow().resumeKitchen = false;
        for (const RefPtr<GameNode> &layer : flow().layers) {
          layer->suspended = true;
        }
      }
      break;
    case DayState::PAUSE_SHOWN:
      ASSERT_NO_FATAL_FAILURE(beginDay());
      request(Request::PAUSE_BUTTON);
      // Waits out both fades, so that the second request meets a pause that is fully up.
      run(PAUSE_FADE_MS + DIALOG_FADE_MS);
      break;
    case DayState::NIGHT_UP:
      // Nothing to do: startGame leaves the start dialog up under the night overlay.
      break;
    case DayState::OPENING:
      ASSERT_NO_FATAL_FAILURE(answer("DIALOG_STARTDAY", "BUTTON_BEGIN"));
      // A few frames into the opening, while the flow is still halted.
      run(FRAME_MS * 4);
      break;
    }
    // Counted first because the start dialog may be open already: the night case begins with one
    // dialog, the running case with none.
    const size_t dialogsBefore = openDialogs().size();
    request(c.request);
    // Holds in every case: either the request has just disabled the buttons, or the pause, night
    // or opening had done so before it.
    EXPECT_FALSE(button("BUTTON_PAUSE")->isEnabled());
    EXPECT_FALSE(button("BUTTON_MENU")->isEnabled());
    run(PAUSE_FADE_MS + FRAME_MS);
    if (c.dialog != nullptr && c.state != DayState::PAUSE_SHOWN) {
      EXPECT_EQ(openDialogs().size(), dialogsBefore + 1);
      EXPECT_NE(openDialog(c.dialog), nullptr);
      EXPECT_TRUE(game->pauseShown);
      EXPECT_TRUE(layersSuspended());
      // With useList off, the hub's chain stops passing messages on to its in-game listeners.
      EXPECT_FALSE(GameController::instance()->getChain().useList);
      EXPECT_EQ(SoundSystem::instance()->muted, c.muted);
      ASSERT_NO_FATAL_FAILURE(endPause(c.dialog));
      EXPECT_FALSE(SoundSystem::instance()->muted);
      EXPECT_FALSE(game->pauseShown);
      EXPECT_TRUE(button("BUTTON_PAUSE")->isEnabled());
      EXPECT_TRUE(GameController::instance()->getChain().useList);
      EXPECT_FALSE(flow().nightOverlay);
    } else {
      EXPECT_EQ(openDialog("DIALOG_GAME_MENU"), nullptr);
      // The pause dialog may be open only if it was there before the request.
      EXPECT_EQ(openDialog("DIALOG_GAME_PAUSE") != nullptr,
                c.state == DayState::PAUSE_SHOWN);
      EXPECT_EQ(SoundSystem::instance()->muted, c.muted);
      if (c.state == DayState::OPENING) {
        // The day opens as it would have; the buttons come back with it.
        ASSERT_TRUE(runUntil([] { return !flow().halted; }));
        EXPECT_TRUE(button("BUTTON_PAUSE")->isEnabled());
        EXPECT_FALSE(game->pauseShown);
      }
    }
    EXPECT_EQ(layersSuspended(), c.suspendedAfter);
    leaveGame();
    // The already-paused case never ends its pause, so its mute would carry over into the next
    // case.
    if (SoundSystem::instance()->muted) {
      SoundSystem::instance()->unmute();
    }
    // Leaves a fresh start dialog for the next case, as SetUp did for the first.
    startGame(GameMode::Career, LEVEL);
  }
}

// While the game is paused the hub still turns a click into a message, but
// the in-game buttons behind it in its chain hear nothing.
TEST_F(GameFlowPauseTest, InGameButtonsAreDeafDuringAPause) {
  std::vector<std::string> log;
  scene_test::Probe probe(log, "in-game", false);
  ASSERT_NO_FATAL_FAILURE(beginDay());
  GameController &hub = *GameController::instance();
  hub.getChain().addListener(&probe, false);
  request(Request::MENU_BUTTON);
  run(PAUSE_FADE_MS + DIALOG_FADE_MS);
  // Drops what the probe heard before and while the menu came up, so that the log speaks of the
  // next click alone.
  log.clear();
  // Beside the menu's buttons.
  scene_test::SceneFrames::send(WM_LBUTTONUP, 0, 700, 500);
  frame();
  EXPECT_TRUE(log.empty());
  // Shows that the click did reach the hub, so the empty log comes from the closed chain and not
  // from a lost click.
  EXPECT_EQ(hub.clickX, 700);
  ASSERT_NO_FATAL_FAILURE(endPause("DIALOG_GAME_MENU"));
  // A different x than before, so that 710 in the hub can come only from this click.
  scene_test::SceneFrames::send(WM_LBUTTONUP, 0, 710, 500);
  frame();
  EXPECT_EQ(log, std::vector<std::string>{"in-game up 710,500"});
  EXPECT_EQ(hub.clickX, 710);
  // The probe is a local, while the game and its chain last beyond this body; left in the list it
  // would dangle.
  hub.getChain().removeListener(&probe);
}

// A hint whose fade-out ends under the pause leaves the game standing
// there; the pause's end frees it.
TEST_F(GameFlowPauseTest, AHintClosingDuringThePauseLeavesTheGameStill) {
  ASSERT_NO_FATAL_FAILURE(beginDay());
  flow().showBlockingHint(HINT);
  Dialog *hint = openDialog("DIALOG_BLOCKING_HINT");
  ASSERT_NE(hint, nullptr);
  run(DIALOG_FADE_MS);
  scene_test::sendClickOn(
      hint->findComponentOf<Button>("BUTTON_CLICK_CONTINUE"));
  frame();
  // The hint has been clicked away but is still fading out when the focus goes.
  request(Request::FOCUS_LOSS);
  run(PAUSE_FADE_MS + FRAME_MS);
  ASSERT_EQ(openDialogs(), std::vector<std::string>{"DIALOG_GAME_PAUSE"});
  // The closed hint has cleared halted, yet the layers stand still: the pause holds them by
  // itself.
  EXPECT_FALSE(flow().halted);
  EXPECT_TRUE(layersSuspended()) << "the game stays still under the pause";
  ASSERT_NO_FATAL_FAILURE(endPause("DIALOG_GAME_PAUSE"));
  // Unlike the case halted by a hint above, no hint is left to hold the layers, so the end of the
  // pause sets them going.
  EXPECT_FALSE(layersSuspended());
}

} // namespace
