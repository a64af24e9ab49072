#pragma once

#include <string>
#include <vector>

// Reads what the running game keeps on disk back, each file whole, and
// compares it with what the game holds: the player list, the current
// player's profile, the high scores, the usage data (written to a scratch
// file beside gd.xml, as the shutdown would write it) and the settings.
// Nothing of the game's state changes. One line per file that is missing,
// does not read back whole, or differs; empty when all match.
std::vector<std::string> savedFilesMismatches();
