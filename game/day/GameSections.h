#pragma once

// The resource sections the restaurant takes its pictures and its sound
// effects from.
constexpr const char *GAME_PICTURES_SECTION = "SECTION_LUNCHROOMDEFAULT";
constexpr const char *GAME_SOUNDS_SECTION = "SECTION_SOUND";
