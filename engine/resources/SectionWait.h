#pragma once

#include <cstdint>

// How a wait for the requested sections ended.
enum class SectionWait {
  LOADED,
  // The limit ran out with something still to load.
  GAVE_UP,
  // A quit message came; it is posted again for the main loop.
  QUIT,
};

// Waits until the resource manager has loaded every requested section,
// polling every 10 ms and handling the window's messages meanwhile, so that
// the window stays responsive while the loader works.
SectionWait waitForRequestedSections(uint32_t limitMilliseconds);
