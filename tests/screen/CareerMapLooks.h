#pragma once

#include "tests/screen/GameRun.h"

#include <algorithm>

namespace screen_test {

// The looks of the maps that every run through a restaurant meets: the
// career map's first-time question and notices, the map with its village,
// the skill award on the return; the high scores; the scenario map and its
// notices.

// Whether none of the look's places shows its colours.
inline bool showsNone(const WindowDump &dump, const Look &look) {
  return std::none_of(look.begin(), look.end(),
                      [&](const Spot &spot) { return shows(dump, {spot}); });
}

// The career map's questions and notices, centred and sized to their
// texts: the first-time question's "Yes" and "No", a notice's OK alone.
// A text of one line puts the row higher than one of two: the places are
// in both rows.
const Point FIRST_TIME_YES{330, 272};
const Point FIRST_TIME_NO{484, 272};
const Point NO_BUTTON_EDGE{520, 272};
const Look FIRST_TIME_QUESTION = {{{260, 272}, {YES_GREEN}},
                                  {NO_BUTTON_EDGE, {NO_RED}}};
const Point NOTICE_OK{400, 272};
const Look NOTICE = {{{340, 272}, {YES_GREEN}}, {NO_BUTTON_EDGE, {CREAM}}};

// The career map: its back and tutorial buttons; the village button on
// the village overlay.
const Point MAP_BACK{90, 34};
const Look CAREER_MAP = {{{40, 34}, {MENU_YELLOW}}, {{760, 34}, {MENU_YELLOW}}};
const Point VILLAGE{150, 528};

// The high scores, centred, 620 x 480, opened from the menu or after a
// lost restaurant: its frame and OK button.
const Look HIGH_SCORE_DIALOG = {{{90, 300}, {FRAME_RED}},
                                {{450, 504}, {YES_GREEN}}};
const Point HIGH_SCORE_OK{503, 504};

// The scenario map's notices, centred, 460 x 230, the introduction or the
// notice that no scenario is open yet: its frame and OK button. The map's
// back and tutorial buttons below its photos.
const Point INTRO_OK{393, 381};
const Look SCENARIO_INTRO = {{{170, 380}, {FRAME_RED}},
                             {{340, 381}, {YES_GREEN}}};
const Point SCENARIO_BACK{100, 558};
const Look SCENARIO_MAP = {{{40, 558}, {MENU_YELLOW}},
                           {{760, 558}, {MENU_YELLOW}}};

// The award notice, centred, 460 x 340: its frame and OK button.
const Point AWARD_OK{400, 435};
const Look AWARD = {{{170, 300}, {FRAME_RED}}, {{340, 435}, {YES_GREEN}}};

} // namespace screen_test
