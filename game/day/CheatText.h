#pragma once

#include <cstdint>
#include <string>

class GameNode;

// A red confirmation of a cheat word at (x, y), appended to the parent: it
// fades in over 500 ms, stands until `duration` ms after its start and fades
// out over the next 500 ms.
void showCheatText(GameNode *parent, int32_t x, int32_t y,
                   const std::string &text, int32_t duration);
