#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"

class Scene;
class Surface;

// The night over the restaurant: the scene's picture turned grey, its
// contrast raised by NIGHT_BALANCE_CONTRAST_OFFSET and tinted toward blue by
// NIGHT_BALANCE_OFFSET, shown opaque by an 800x600 sprite at (0, 0). Not
// attached; it carries no modifiers.
RefPtr<Sprite> makeNightBalanceSprite(Scene *scene);
// Lowers the red, green and blue of every pixel of a 32-bit surface by the
// fraction of 255, at least to 0; alpha stays. Other surfaces are left alone.
void darkenSurface(Surface *surface, float fraction);
