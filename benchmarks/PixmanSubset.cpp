/*
 * Wraps three pixel vectors as pixman images once, in the constructor, so that draw() spends its
 * time on compositing alone. The images use the vectors' memory directly, so a vector must have
 * its final size before it is wrapped and keep it afterwards. The frame is held by reference for
 * its sprite places and has to outlive this object.
 */
#include "benchmarks/PixmanSubset.h"

namespace {

// OVER expects colours already multiplied by their alpha. Adding 127 rounds to the nearest value:
// channel 3 at alpha 128 gives 511 / 255 = 2, where plain division would give 1.
uint32_t premultiplied(uint32_t pixel) {
  uint32_t alpha = pixel >> 24;
  auto scale = [alpha](uint32_t channel) {
    return (channel * alpha + 127) / 255;
  };
  return alpha << 24 | scale((pixel >> 16) & 0xFF) << 16 |
         scale((pixel >> 8) & 0xFF) << 8 | scale(pixel & 0xFF);
}

pixman_image_t *wrap(std::vector<uint32_t> &pixels, int32_t width,
                     int32_t height, pixman_format_code_t format) {
  // The last argument is the length of a row in bytes, not pixels.
  return pixman_image_create_bits(format, width, height, pixels.data(),
                                  width *
                                      static_cast<int32_t>(sizeof(uint32_t)));
}

} // namespace

PixmanSubset::PixmanSubset(const StandardFrame &frame)
    : frame(frame),
      backgroundPixels(frame.getBackground().pixelWords(),
                       frame.getBackground().pixelWords() +
                           StandardFrame::WIDTH * StandardFrame::HEIGHT),
      targetPixels(static_cast<size_t>(StandardFrame::WIDTH) *
                   StandardFrame::HEIGHT) {
  const MemorySurface32 &image = frame.getSprite();
  for (int32_t i = 0; i < image.getWidth() * image.getHeight(); ++i) {
    spritePixels.push_back(premultiplied(image.pixelWords()[i]));
  }
  // The x8 format ignores the top byte, so the background counts as opaque.
  background = wrap(backgroundPixels, StandardFrame::WIDTH,
                    StandardFrame::HEIGHT, PIXMAN_x8r8g8b8);
  sprite =
      wrap(spritePixels, image.getWidth(), image.getHeight(), PIXMAN_a8r8g8b8);
  target = wrap(targetPixels, StandardFrame::WIDTH, StandardFrame::HEIGHT,
                PIXMAN_a8r8g8b8);
}

PixmanSubset::~PixmanSubset() {
  pixman_image_unref(target);
  pixman_image_unref(sprite);
  pixman_image_unref(background);
}

void PixmanSubset::draw() {
  // SRC overwrites the whole target, so nothing of the previous draw() shows through; it must come
  // before the sprites.
  pixman_image_composite32(PIXMAN_OP_SRC, background, nullptr, target, 0, 0, 0,
                           0, 0, 0, StandardFrame::WIDTH,
                           StandardFrame::HEIGHT);
  for (const StandardFrame::Place &place : frame.getSpritePlaces()) {
    pixman_image_composite32(PIXMAN_OP_OVER, sprite, nullptr, target, 0, 0, 0,
                             0, place.x, place.y, StandardFrame::SPRITE_SIZE,
                             StandardFrame::SPRITE_SIZE);
  }
}
