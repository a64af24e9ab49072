/*
 * Copies the frame's background and sprite into SDL surfaces once, so that draw() times the blits
 * alone. The three surfaces share one pixel format and belong to this object, while the frame is
 * only referred to and must outlive it.
 */
#include "benchmarks/SdlSubset.h"

#include <cstring>

namespace {

SDL_Surface *copyOf(const MemorySurface32 &image) {
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(
      0, image.getWidth(), image.getHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
  for (int32_t y = 0; y < image.getHeight(); ++y) {
    // Copied row by row, as SDL may pad a row, making pitch larger than four bytes a pixel.
    std::memcpy(static_cast<uint8_t *>(surface->pixels) + y * surface->pitch,
                image.pixelWords() + y * image.getWidth(),
                static_cast<size_t>(image.getWidth()) * sizeof(uint32_t));
  }
  return surface;
}

} // namespace

SdlSubset::SdlSubset(const StandardFrame &frame)
    : frame(frame), background(copyOf(frame.getBackground())),
      sprite(copyOf(frame.getSprite())),
      target(SDL_CreateRGBSurfaceWithFormat(0, StandardFrame::WIDTH,
                                            StandardFrame::HEIGHT, 32,
                                            SDL_PIXELFORMAT_ARGB8888)) {
  // Surfaces with an alpha channel start out blending, so it is switched off here.
  SDL_SetSurfaceBlendMode(background, SDL_BLENDMODE_NONE);
  SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_BLEND);
}

SdlSubset::~SdlSubset() {
  SDL_FreeSurface(target);
  SDL_FreeSurface(sprite);
  SDL_FreeSurface(background);
}

void SdlSubset::draw() {
  SDL_BlitSurface(background, nullptr, target, nullptr);
  for (const StandardFrame::Place &place : frame.getSpritePlaces()) {
    SDL_Rect where{place.x, place.y, StandardFrame::SPRITE_SIZE,
                   StandardFrame::SPRITE_SIZE};
    // SDL writes the clipped rectangle back into where, hence a new one for each sprite.
    SDL_BlitSurface(sprite, nullptr, target, &where);
  }
}
