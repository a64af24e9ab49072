#pragma once

#include "benchmarks/StandardFrame.h"

#include <pixman.h>

#include <vector>

// The background and the 200 sprites drawn by pixman: SRC for the
// background, OVER with premultiplied copies of the sprites.
class PixmanSubset {
public:
  explicit PixmanSubset(const StandardFrame &frame);
  PixmanSubset(const PixmanSubset &) = delete;
  PixmanSubset &operator=(const PixmanSubset &) = delete;
  ~PixmanSubset();

  void draw();

private:
  const StandardFrame &frame;
  std::vector<uint32_t> backgroundPixels;
  std::vector<uint32_t> spritePixels;
  std::vector<uint32_t> targetPixels;
  pixman_image_t *background;
  pixman_image_t *sprite;
  pixman_image_t *target;
};
