/*
 * Drives Switch widgets with simulated mouse input and checks toggling, radio groups, disabling
 * and the companion sprite. The fixture registers one image and two sounds, and makeSwitch()
 * builds a switch that uses them. PlayerInput feeds the mouse events, CallbackLog counts the
 * callbacks, and a BackstopListener shows whether a press got past the switch.
 */
#include "engine/gui/Switch.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace gui_test;

namespace {

// Switches of 20 x 10 (an image of eight frames) at (x, 0).
class SwitchTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The image stacks eight frames, so 80 rows make a switch 10 high. Checked frames come four
    // after the unchecked ones: hovering shows 1 or 5.
    resources.add("ui", "box", filledSurface(20, 80, 0xFF000000).get());
    resources.add("sfx", "on", sounds.loadSample("on.wav").get());
    resources.add("sfx", "off", sounds.loadSample("off.wav").get());
  }

  RefPtr<Switch> makeSwitch(int32_t x, const std::string &keys) {
    Description description("<r><Switch x=\"" + std::to_string(x) +
                            "\" image=\"box\" section=\"ui\" onsound=\"on\" "
                            "offsound=\"off\" soundsection=\"sfx\" " +
                            keys + "/></r>");
    return RefPtr<Switch>(new Switch(description.node()));
  }

  ResourceScope resources;
  SoundScope sounds;
};

TEST_F(SwitchTest, ToggleSwitchFlipsWithSoundsAndCallbacks) {
  RefPtr<Switch> box = makeSwitch(0, "");
  EXPECT_EQ(box->getHeight(), 10);
  CallbackLog log;
  box->bind(&log, CallbackLog::record);
  PlayerInput input;
  input.add(box.get());

  input.move(5, 5);
  EXPECT_EQ(box->getCurrentFrame(), 1);
  input.click(5, 5);
  EXPECT_TRUE(box->isChecked());
  // A click ends in the normal state although the pointer is still on the switch; the hover frame
  // returns only with the next move.
  EXPECT_EQ(box->getState(), Switch::STATE_NORMAL);
  input.move(6, 5);
  EXPECT_EQ(box->getCurrentFrame(), 5);
  input.click(5, 5);
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(log.sources.size(), 2u);
  EXPECT_EQ(sounds.plays(), (std::vector<std::string>{"sample1", "sample2"}));

  // A press that leaves and comes back still clicks; a release outside
  // does not.
  input.press(5, 5);
  input.drag(50, 5);
  EXPECT_EQ(box->getState(), Switch::STATE_OVER);
  input.drag(5, 5);
  input.release(5, 5);
  EXPECT_TRUE(box->isChecked());
  // Pressed inside and released outside, the switch keeps its checked state.
  input.press(5, 5);
  input.release(50, 5);
  EXPECT_TRUE(box->isChecked());
}

TEST_F(SwitchTest, RadioGroupsReachAcrossDialogs) {
  RefPtr<Switch> first = makeSwitch(0, R"(groupid="0")");
  RefPtr<Switch> second = makeSwitch(100, R"(groupid="0")");
  RefPtr<Switch> loner = makeSwitch(200, R"(checked="true")");
  CallbackLog firstLog;
  CallbackLog secondLog;
  first->bind(&firstLog, CallbackLog::record);
  second->bind(&secondLog, CallbackLog::record);
  PlayerInput firstDialog;
  PlayerInput secondDialog;
  firstDialog.add(first.get());
  secondDialog.add(second.get());

  firstDialog.click(5, 5);
  secondDialog.click(105, 5);
  EXPECT_FALSE(first->isChecked());
  EXPECT_TRUE(second->isChecked());
  EXPECT_TRUE(loner->isChecked());
  // Being unchecked by another member runs no callback: each log holds only its own switch's
  // click. The loner has no group id and stays checked, so "0" is a real group.
  EXPECT_EQ(firstLog.sources.size(), 1u);
  EXPECT_EQ(secondLog.sources.size(), 1u);
  // Reading the plays also clears them, so the check below sees only what follows.
  sounds.plays();

  // A click on the checked member is taken and changes nothing.
  BackstopListener behind;
  secondDialog.chain.addListener(&behind, false);
  secondDialog.click(105, 5);
  EXPECT_EQ(behind.presses, 0);
  EXPECT_TRUE(second->isChecked());
  EXPECT_EQ(secondLog.sources.size(), 1u);
  EXPECT_TRUE(sounds.plays().empty());

  // A member described as checked unchecks the others; a destroyed member
  // is no longer reached.
  RefPtr<Switch> third = makeSwitch(300, R"(groupid="0" checked="true")");
  EXPECT_FALSE(second->isChecked());
  // Kept only to compare the address; the object is gone after the reset and must not be used
  // through it.
  Switch *gone = third.get();
  third.reset();
  const std::vector<Switch *> &live = Switch::liveSwitches();
  EXPECT_EQ(std::count(live.begin(), live.end(), gone), 0);
  first->setChecked(true);
  EXPECT_FALSE(second->isChecked());
}

TEST_F(SwitchTest, DisabledSwitchTakesThePressButDoesNotToggle) {
  RefPtr<Switch> box = makeSwitch(0, R"(enabled="false" checked="true")");
  PlayerInput input;
  BackstopListener behind;
  input.add(&behind);
  input.add(box.get());
  input.press(5, 5);
  EXPECT_EQ(behind.presses, 0);
  // The disabled, checked switch shows the last of its eight frames. The release still leaves it
  // in the over state, so enabling it shows 5 without another move.
  EXPECT_EQ(box->getCurrentFrame(), 7);
  input.release(5, 5);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(box->getState(), Switch::STATE_OVER);
  box->setEnabled(true);
  EXPECT_EQ(box->getCurrentFrame(), 5);
}

TEST_F(SwitchTest, CompanionCountsAsTheSwitch) {
  RefPtr<Switch> box = makeSwitch(0, "");
  box->companion = new Sprite(30, 0, 60, 10);
  PlayerInput input;
  input.add(box.get());
  // The companion spans x 30 to 90, so 70 hits it and toggles the switch, while 95 lies past its
  // edge and does nothing.
  input.click(70, 5);
  EXPECT_TRUE(box->isChecked());
  input.click(95, 5);
  EXPECT_TRUE(box->isChecked());
}

} // namespace
