#pragma once

#include <cstdint>

// The virtual-key number of an SDL key, by the character on the key for
// letters and digits; 0 for keys that have none.
uint32_t virtualKeyFor(int32_t sdlKey);
