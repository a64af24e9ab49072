#pragma once

#include <cstdint>

constexpr int32_t NO_CONTINUED_HINT = -1;

// The id of the hint the player last continued. The tutorial's steps read it
// to know how far the player has followed; its first day starts it afresh.
inline int32_t lastContinuedHint = NO_CONTINUED_HINT;
