#pragma once

#include "game/day/GameMode.h"

#include <cstdint>
#include <map>
#include <string>

// How often each skill has been raised, at the least, by the time a player
// can first start the level: one raise by each city's reward the fewest
// finished cities that open the level bring, following the unlock rules of
// the career descriptions. Empty for the tutorial, for a level no city
// opens and for the cities open from the start.
std::map<std::string, int32_t> leastSkillRaises(GameMode mode,
                                                const std::string &level);

// Sets every skill of the level description's tree to 0, then raises it
// as often as the level asks at the least.
void holdLeastSkills(GameMode mode, const std::string &level);
