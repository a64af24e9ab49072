#pragma once

#include <cstdint>
#include <string>

class DialogDescriptions;
class RefCounted;
class Sprite;

// A new object (no reference taken) made by the class registry from the
// description `id` directly under the descriptions' root, by its element
// name; null when there is no such node or its class is not registered.
RefCounted *createByClassName(const DialogDescriptions *descriptions,
                              const std::string &id);

// Squash and stretch about the sprite's natural size: wider and flatter,
// then narrower and taller, then back to its size (or shrunk away and
// removed when `remove`), followed by a pause of `waitAfter` ms.
void jiggleSprite(Sprite *sprite, int32_t waitAfter, bool remove);
