#pragma once

#include <cstdint>
#include <string>

class GameNode;
class Modifier;
class Sprite;
class Surface;

// What the game's short effects share: their modifier chains, their random
// draws and their pictures.

// Adds the modifier at the end of the node's list with the given behaviour
// bits (Modifier::BLOCKING, Modifier::REMOVE_TARGET_WHEN_FINISHED).
Modifier *chainModifier(GameNode *node, Modifier *modifier, uint32_t flags = 0);
// An unsigned 32-bit draw of the global generator modulo n; 0 when n is 0 or
// there is no generator.
uint32_t randomDraw(uint32_t n);
// The lowest bit of such a draw.
uint32_t randomBit();
// The loaded image of that name, or null.
Surface *effectImage(const std::string &name, const std::string &section);
// Cuts the sprite's image into that many frames stacked from the top and
// shows the first; a sprite without image keeps its one empty frame.
void splitStackedFrames(Sprite *sprite, int32_t frames);
