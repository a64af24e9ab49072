#pragma once

#include <cstdint>

constexpr int32_t NO_HIGH_SCORE_RANK = -1;

// The place at which the most recent high-score submission entered its
// table. The high-score dialog marks that entry; the main menu clears it, so
// that a table opened from the menu marks nothing.
inline int32_t lastHighScoreRank = NO_HIGH_SCORE_RANK;
