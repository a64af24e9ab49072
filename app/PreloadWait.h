#pragma once

#include <cstdint>

// Waits until the resource manager has loaded every requested section,
// polling every 10 ms and handling the window's messages meanwhile, so that
// the window stays responsive. Stops early at a quit message, which is
// posted again for the main loop. False when it gave up after
// `limitMilliseconds`.
bool waitForRequestedSections(uint32_t limitMilliseconds);
