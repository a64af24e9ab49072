#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Sprite;

// Display texts and small numeric helpers shared by the game's objects, HUD
// and dialogs. Narrow texts are widened byte by byte (narrowToWide).

// Every backslash-n keeps its backslash and has the n turned into a space.
std::u16string textToWideForDisplay(std::string_view text);
std::u16string intToWideDecimal(int32_t value);
std::string intToString(int32_t value);
// Decimal digits grouped by three with the CFG_THOUSANDSEPERATOR text.
std::u16string formatThousands(uint32_t value);
// The next value of a display counting up to target: steps of 1000, 100, 10
// or 1 by the distance left, never past target; at or above it, target.
int32_t stepCounterTowards(int32_t current, int32_t target);
// The direction of (x, y) in [0, 2 pi): 0 left, pi / 2 down (screen y grows
// downward), pi right, 3 pi / 2 up; (0, 0) gives 0.
float vectorAngle(float x, float y);
// Changes the anchor kind and moves the sprite by the change of its
// truncated anchor offset, so the picture stays where it was.
void setAnchorKeepingPlace(Sprite *sprite, int32_t kind);
// Whether c occurs before the text's terminator; a null text has none.
bool containsChar(const char *text, char c);
