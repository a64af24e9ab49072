#pragma once

#include "tests/screen/GameRun.h"

namespace screen_test {

// The looks of a played day that every run through a restaurant meets: the
// start of the day, the night that ends it, the end-of-day count and the
// restaurant's end.

// The content's palette: the bread of a sandwich; the coins of the day row
// and the customer's payment.
constexpr Rgb BUTTER{255, 230, 160};
constexpr Rgb MUSTARD{246, 186, 58};
constexpr Rgb DISABLED_STONE{200, 192, 182};

inline int32_t countNear(const WindowDump &dump, const Box &box, Rgb colour) {
  int32_t count = 0;
  for (int32_t y = box.top; y < box.bottom; ++y) {
    for (int32_t x = box.left; x < box.right; ++x) {
      count += near(dump.rgbAt(x, y), colour, TOLERANCE) ? 1 : 0;
    }
  }
  return count;
}

// How much redder than blue the box is on average: the wooden floor by
// day, while the night overlay tints everything blue.
inline int32_t warmth(const WindowDump &dump, const Box &box) {
  int64_t sum = 0;
  int64_t pixels = 0;
  for (int32_t y = box.top; y < box.bottom; ++y) {
    for (int32_t x = box.left; x < box.right; ++x) {
      Rgb colour = dump.rgbAt(x, y);
      sum += colour.red - colour.blue;
      ++pixels;
    }
  }
  return pixels > 0 ? static_cast<int32_t>(sum / pixels) : 0;
}

// A part of the village's floor that no one walks on and no dialog covers:
// warm by day, blue at night.
const Box QUIET_FLOOR{20, 460, 150, 540};
constexpr int32_t DAY_WARMTH = 30;
constexpr int32_t NIGHT_WARMTH = -30;

// The start-of-day dialog, 480 pixels wide: its frame, its paper and its
// begin button. Its row of the restaurant's days has a coin per day, 38
// pixels apart, and a ring round today's.
const Point BEGIN{400, 470};
const Look START_DAY = {{{345, 470}, {YES_GREEN}},
                        {{160, 300}, {FRAME_RED}},
                        {{185, 300}, {CREAM}}};
constexpr int32_t DAY_ROW_Y = 349;
constexpr int32_t FIRST_COIN_X = 216;
constexpr int32_t FIRST_RING_X = 208;
constexpr int32_t DAY_SPACING = 38;
// The coin of a day (from 1), and the left side of its ring: red when the
// day is today, the paper's cream otherwise.
inline Point dayCoin(int32_t day) {
  return {FIRST_COIN_X + DAY_SPACING * (day - 1), DAY_ROW_Y};
}
inline Point dayRing(int32_t day) {
  return {FIRST_RING_X + DAY_SPACING * (day - 1), DAY_ROW_Y};
}

// The end-of-day dialog: its frame and paper, its continue button, shown
// disabled while the money is counted; a click anywhere on the dialog
// completes the count. Then the restaurant's end, on the dialog's paper.
const Point CONTINUE{400, 398};
const Point COUNT_CLICK{250, 420};
const Look END_DAY_FRAME = {{{186, 300}, {FRAME_RED}}, {{215, 430}, {CREAM}}};
const Look END_DAY_COUNTING = {{{345, 398}, {DISABLED_STONE}}};
const Look END_DAY_COUNTED = {{{345, 398}, {YES_GREEN}}};
const Point COMPLETE_OK{400, 378};
const Look SCENARIO_COMPLETE = {{{340, 378}, {YES_GREEN}},
                                {{200, 400}, {CREAM}}};

// The day's own buttons on the bottom border, pause and menu, shown in
// the front end's yellow while the restaurant is open and no dialog dims
// it.
const Point PAUSE{104, 581};
const Point GAME_MENU{148, 581};
const Look DAY_OPEN = {{PAUSE, {MUSTARD}}, {GAME_MENU, {MUSTARD}}};

// The pause dialog over the day: its frame's left side and its paper. A
// click on it ends the pause.
const Look PAUSED = {{{210, 300}, {FRAME_RED}}, {{240, 350}, {CREAM}}};
const Point PAUSE_END_CLICK{400, 300};

// The game menu: its frame, its continue button and its help button below
// that; its stop button, which asks the quit question's "Yes" and "No".
// The help stands at (75, 75) over the menu: its frame, and its OK button.
const Point GAME_MENU_CONTINUE{400, 248};
const Point GAME_MENU_HELP{400, 300};
const Point GAME_MENU_STOP{400, 419};
const Look GAME_MENU_DIALOG = {{{250, 300}, {FRAME_RED}},
                               {{340, 248}, {YES_GREEN}},
                               {{340, 300}, {MUSTARD}}};
const Look HELP_DIALOG = {{{78, 300}, {FRAME_RED}}};
const Point HELP_OK{620, 481};

// The lost day, centred, 460 x 250: its frame, "Try again" and "Quit".
const Point GAME_OVER_QUIT{474, 371};
const Look GAME_OVER = {{{170, 300}, {FRAME_RED}},
                        {{256, 371}, {YES_GREEN}},
                        {{534, 371}, {NO_RED}}};

// A hint of the day, sized to its text about a fixed middle: its paper
// and its continue button.
const Look HINT = {{{300, 360}, {CREAM}}, {{345, 350}, {YES_GREEN}}};

// The hint that the shift is nearly over, which opens when nine tenths of
// it have passed: its frame, paper and continue button.
const Point HINT_CONTINUE{400, 352};
const Look LATE_SHIFT_HINT = {{{234, 300}, {FRAME_RED}},
                              {{250, 360}, {CREAM}},
                              {{345, 352}, {YES_GREEN}}};

} // namespace screen_test
