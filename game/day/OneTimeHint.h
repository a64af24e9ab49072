#pragma once

#include <cstdint>

// Whether a one-time blocking hint is to open now: the current player has
// hints switched on and has not been shown this one, and the day is not the
// tutorial's first.
bool isOneTimeHintDue(int32_t id);
