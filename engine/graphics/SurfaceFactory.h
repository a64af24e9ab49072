#pragma once

#include "engine/graphics/DirectDrawSurface16.h"
#include "engine/graphics/DirectDrawSurface32.h"
#include "engine/graphics/MemorySurface16.h"
#include "engine/graphics/MemorySurface32.h"

// The ways the program creates surfaces. Every result is new and not yet
// referenced; memory surfaces start cleared.

MemorySurface32 *makeMemorySurface32(int32_t width, int32_t height);
MemorySurface16 *makeMemorySurface16(int32_t width, int32_t height);
// Null when the presentation surface cannot describe itself.
DirectDrawSurface32 *makeDirectDrawSurface32(IDirectDrawSurface7 *surface);
DirectDrawSurface16 *makeDirectDrawSurface16(IDirectDrawSurface7 *surface);
// A memory copy of a 32-bit surface's width x height words.
MemorySurface32 *cloneSurface32(Surface *source);
