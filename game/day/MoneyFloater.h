#pragma once

#include "engine/core/RefPtr.h"
#include "game/day/SpriteLabel.h"

#include <cstdint>
#include <string>

// A text (money paid, a tip, a bonus) whose letters appear, hold and vanish
// one by one in one of ten styles (0 to 9; the game uses 1), starting after
// the delay; the label goes 3000 ms after its delay, whatever its letters
// are still doing. Not attached: the caller hangs it where it belongs. Null
// when the floater label's description is missing or makes no SpriteLabel.
RefPtr<SpriteLabel> showMoneyFloater(const std::u16string &text, int32_t x,
                                     int32_t y, int32_t style, int32_t delay);
