#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"

#include <cstdint>

// The hearts of a treat: a ring bursting from a customer, and one heart
// rising and swaying over the treat button.

// Seven small hearts, 20 ms apart, fly out to a ring of radius 60 around
// (x, y), jiggle and vanish, in the game's effects layer; without a game
// nothing is shown.
void showTreatHeartsSmall(int32_t x, int32_t y);
// A heart at (x, y) that grows, rises 80 pixels swaying ever wider and
// fades out; not attached, the caller hangs it.
RefPtr<Sprite> showTreatHeartBig(int32_t x, int32_t y);
