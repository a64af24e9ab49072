/*
 * Drives one button with pointer gestures and checks the clicks it reports and the state it ends
 * in. The fixture ties the button to a pointer input and to a log as callback context, so a
 * gesture runs through the input into the button and a click comes back as an entry in the log.
 * Sounds come back through the sound scope, whose record empties when read.
 */
#include "game/restaurant/ApplianceButton.h"
#include "engine/core/RefPtr.h"
#include "game/restaurant/GameController.h"
#include "platform/WindowTypes.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using gui_test::CallbackLog;

// A 30 x 20 button at (100, 50).
constexpr int32_t BUTTON_X = 100;
constexpr int32_t BUTTON_Y = 50;
constexpr int32_t BUTTON_W = 30;
constexpr int32_t BUTTON_H = 20;
constexpr int32_t INSIDE_X = 110;
constexpr int32_t INSIDE_Y = 60;
constexpr int32_t OUTSIDE_X = 300;
constexpr int32_t OUTSIDE_Y = 300;

enum Gesture {
  MOVE_IN,
  MOVE_OUT,
  PRESS_IN,
  PRESS_OUT,
  DRAG_IN,
  DRAG_OUT,
  RELEASE_IN,
  RELEASE_OUT
};

class ApplianceButtonTest : public ::testing::Test {
protected:
  void SetUp() override {
    resources.add("SECTION_SOUND", "SOUND_OVER",
                  sound.loadSample("over.wav").get());
    button = new ApplianceButton(
        BUTTON_X, BUTTON_Y,
        gui_test::filledSurface(BUTTON_W, BUTTON_H * Button::FRAME_COUNT,
                                0xFF808080)
            .get(),
        &log, CallbackLog::record);
    button->overSound = "SOUND_OVER";
    button->soundSection = "SECTION_SOUND";
    input.add(button.get());
  }

  void perform(Gesture gesture) {
    switch (gesture) {
    case MOVE_IN:
      input.move(INSIDE_X, INSIDE_Y);
      break;
    case MOVE_OUT:
      input.move(OUTSIDE_X, OUTSIDE_Y);
      break;
    case PRESS_IN:
      input.press(INSIDE_X, INSIDE_Y);
      break;
    case PRESS_OUT:
      input.press(OUTSIDE_X, OUTSIDE_Y);
      break;
    case DRAG_IN:
      input.drag(INSIDE_X, INSIDE_Y);
      break;
    case DRAG_OUT:
      input.drag(OUTSIDE_X, OUTSIDE_Y);
      break;
    case RELEASE_IN:
      input.release(INSIDE_X, INSIDE_Y);
      break;
    case RELEASE_OUT:
      input.release(OUTSIDE_X, OUTSIDE_Y);
      break;
    }
  }

  gui_test::SoundScope sound;
  gui_test::ResourceScope resources;
  gui_test::PlayerInput input;
  CallbackLog log;
  RefPtr<ApplianceButton> button;
};

// The release clicks by the state it finds, not by its place: a press dragged off and let go at
// (300, 300) still counts once, while one begun outside and let go inside counts nothing. A
// disabled button does not click but still follows the pointer into STATE_OVER.
TEST_F(ApplianceButtonTest, APressSticksUntilItsRelease) {
  struct GestureCase {
    const char *name;
    bool enabled;
    std::vector<Gesture> gestures;
    size_t clicks;
    int32_t state;
  };
  const GestureCase cases[] = {
      {"click", true, {MOVE_IN, PRESS_IN, RELEASE_IN}, 1, STATE_NORMAL},
      {"pressed, dragged off and released outside",
       true,
       {MOVE_IN, PRESS_IN, DRAG_OUT, RELEASE_OUT},
       1,
       STATE_NORMAL},
      {"dragged off, the press stays",
       true,
       {MOVE_IN, PRESS_IN, DRAG_OUT},
       0,
       STATE_PRESSED},
      {"dragged off and back",
       true,
       {MOVE_IN, PRESS_IN, DRAG_OUT, DRAG_IN, RELEASE_IN},
       1,
       STATE_NORMAL},
      {"a press begun elsewhere",
       true,
       {PRESS_OUT, DRAG_IN, RELEASE_IN},
       0,
       STATE_OVER},
      {"released elsewhere without a press",
       true,
       {MOVE_IN, RELEASE_OUT},
       0,
       STATE_NORMAL},
      {"disabled", false, {MOVE_IN, PRESS_IN, RELEASE_IN}, 0, STATE_OVER},
      {"disabled, released outside",
       false,
       {MOVE_IN, PRESS_IN, DRAG_OUT, RELEASE_OUT},
       0,
       STATE_NORMAL},
  };
  for (const GestureCase &gestureCase : cases) {
    SCOPED_TRACE(gestureCase.name);
    // The cases share one button and one log. The third leaves the button in STATE_PRESSED, which
    // would carry over into the fourth without this reset.
    log.sources.clear();
    button->setState(STATE_NORMAL);
    button->setEnabled(gestureCase.enabled);
    for (Gesture gesture : gestureCase.gestures) {
      perform(gesture);
    }
    EXPECT_EQ(log.sources.size(), gestureCase.clicks);
    for (RefCounted *source : log.sources) {
      EXPECT_EQ(source, static_cast<RefCounted *>(button.get()));
    }
    EXPECT_EQ(button->getState(), gestureCase.state);
  }
}

TEST_F(ApplianceButtonTest, OnlyAClickingReleaseIsConsumed) {
  // Set by hand, so the first release finds a press although no pointer went down. That release
  // uses the press up, so the second returns false and just settles the button in STATE_OVER,
  // because its point lies inside.
  button->setState(STATE_PRESSED);
  EXPECT_TRUE(button->onLeftButtonUp(OUTSIDE_X, OUTSIDE_Y, 0));
  EXPECT_FALSE(button->onLeftButtonUp(INSIDE_X, INSIDE_Y, 0));
  EXPECT_EQ(button->getState(), STATE_OVER);
  EXPECT_EQ(log.sources.size(), 1u);
}

TEST_F(ApplianceButtonTest, TheOverSoundPlaysOnEnteringAnEnabledButton) {
  // Read once to throw away what was recorded so far; the next read then holds just the moves
  // below. The second move stays inside, so one entry is due, not two.
  sound.plays();
  input.move(INSIDE_X, INSIDE_Y);
  input.move(INSIDE_X + 1, INSIDE_Y);
  EXPECT_EQ(sound.plays(), std::vector<std::string>{"sample1"});
  input.move(OUTSIDE_X, OUTSIDE_Y);
  button->setEnabled(false);
  input.move(INSIDE_X, INSIDE_Y);
  EXPECT_TRUE(sound.plays().empty());
  EXPECT_EQ(button->getState(), STATE_OVER);
}

TEST_F(ApplianceButtonTest, LeavesTheHubsChainWhenDestroyed) {
  GameController::create();
  ListenerChain &chain = GameController::instance()->getChain();
  chain.addListener(button.get(), false);
  ASSERT_TRUE(chain.contains(button.get()));
  // The fixture's own input lists the button as well. It is taken out there by hand, so that the
  // hub's chain is the one left to show what destruction does.
  input.chain.removeListener(button.get());
  button = nullptr;
  EXPECT_EQ(chain.listeners,
            std::vector<InputListener *>{GameController::instance()});
  GameController::releaseInstance();
}

} // namespace
