#pragma once

#include "game/day/GameSections.h"

#include <string>

// The game's way to play an effect sample once: at the sample's own volume,
// panned to the centre. Most effects live in the game's sound section; a
// sample that is missing or not loaded yet plays nothing, and nothing plays
// without sound.
void playEffect(const std::string &name,
                const std::string &section = GAME_SOUNDS_SECTION);
