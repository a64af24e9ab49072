#pragma once

#include "engine/graphics/ChannelMap.h"
#include "engine/graphics/MemorySurface16.h"

// Conversions of 32-bit surfaces, which they read as packed arrays of
// width x height words.

// A new 5-6-5 copy with the alpha bytes, truncating each channel.
MemorySurface16 *convertToSurface16(Surface *source);
// The same conversion into an existing copy of the same size.
void refreshSurface16(Surface *source, MemorySurface16 *copy);
// One channel byte per pixel; any number outside 1 to 3 takes alpha.
ChannelMap *makeChannelMap(Surface *source, int32_t channel);
