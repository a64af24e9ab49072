#pragma once

#include <cstdint>
#include <string>

// One product icon of a speech bubble. A new icon appears for a while (the
// blank stands in its place under the fade-in), then shows; an icon the
// order no longer lists vanishes for a while and is dropped.
struct BubbleItem {
  enum State : int32_t { SHOWN = 0, APPEARING = 1, VANISHING = 2 };

  std::string product;
  int32_t state = SHOWN;
  // Milliseconds left of the appearing or the vanishing.
  float countdown = 0.0f;
  bool appearStarted = false;
  bool vanishStarted = false;
};
