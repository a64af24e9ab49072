#pragma once

#include <cstdint>

class Sprite;

// Squash and stretch about the sprite's natural size: wider and flatter,
// then narrower and taller, then back to its size (or shrunk away and
// removed when `remove`), followed by a pause of `waitAfter` ms.
void jiggleSprite(Sprite *sprite, int32_t waitAfter, bool remove);
