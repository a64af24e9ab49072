#pragma once

#include "benchmarks/StandardFrame.h"

#include <SDL.h>

// The background and the 200 sprites drawn by SDL_BlitSurface: the
// background without blending, the sprites in blend mode.
class SdlSubset {
public:
  explicit SdlSubset(const StandardFrame &frame);
  SdlSubset(const SdlSubset &) = delete;
  SdlSubset &operator=(const SdlSubset &) = delete;
  ~SdlSubset();

  void draw();

private:
  const StandardFrame &frame;
  SDL_Surface *background;
  SDL_Surface *sprite;
  SDL_Surface *target;
};
