#pragma once

#include <cstdint>
#include <string>

class GameNode;

// Input as the window hands it on: messages through the display's
// window-listener list, worked by the scenes in their next frame. Nothing
// is sent without a display.
void sendMove(int32_t x, int32_t y);
// The pointer moved there, pressed and released.
void sendClick(int32_t x, int32_t y);
void sendRightClick(int32_t x, int32_t y);
// One typed character message for each byte.
void sendText(const std::string &text);

// The middle of the node's picture on the screen; false when it is no
// sprite.
bool spriteMiddle(GameNode *node, int32_t &x, int32_t &y);
