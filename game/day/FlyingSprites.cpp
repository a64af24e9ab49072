/*
 * Builds sprites that carry their whole flight with them as a chain of modifiers. The path and the
 * flight time are worked out once and shared by the sprites of a call, which differ only in their
 * starting delay. Nothing has to be called afterwards: the last modifier of the chain takes its
 * sprite away.
 */
#include "game/day/FlyingSprites.h"

#include "engine/core/RefPtr.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/ModifierFrame.h"
#include "engine/graphics/Path.h"
#include "engine/graphics/PathModifier.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/WaitModifier.h"
#include "game/day/EffectSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t CREST_HEIGHT = 35;
constexpr int32_t SAMPLES_PER_SEGMENT = 10;
constexpr int32_t MS_PER_PIXEL = 12;
constexpr int32_t SPACING_MS = 120;
constexpr int32_t FADE_MS = 150;
constexpr int32_t FRAME_MS = 20;

// 12 ms per whole pixel of the straight distance, at most what a time holds.
int32_t flightTime(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // Doubles keep the differences and their squares from overflowing int32_t. A way of 30 by 40
  // pixels has the length 50 and takes 600 ms.
  double dx = static_cast<double>(x1) - x0;
  double dy = static_cast<double>(y1) - y0;
  double pixels = std::trunc(std::sqrt(dx * dx + dy * dy));
  return static_cast<int32_t>(
      std::min(pixels * MS_PER_PIXEL,
               static_cast<double>(std::numeric_limits<int32_t>::max())));
}

} // namespace

void flySpriteAlongPath(GameNode *parent, int32_t x0, int32_t y0, int32_t x1,
                        int32_t y1, Surface *image, int32_t count,
                        int32_t frames) {
  if (parent == nullptr || count <= 0) {
    return;
  }
  RefPtr<Path> path(new Path);
  path->addPoint(x0, y0);
  path->addPoint(x0 + (x1 - x0) / 2, std::min(y0, y1) - CREST_HEIGHT);
  path->addPoint(x1, y1);
  path->smooth(*path, 0, 2, SAMPLES_PER_SEGMENT, true);
  int32_t flight = flightTime(x0, y0, x1, y1);
  for (int32_t k = 0; k < count; ++k) {
    RefPtr<Sprite> flyer(new Sprite(x0, y0, image));
    flyer->setAnchorKind(Sprite::ANCHOR_CENTER);
    flyer->setAlpha(0);
    if (frames > 1) {
      splitStackedFrames(flyer.get(), frames);
      // The animation stands before the first blocking wait, so its frames already run while the
      // sprite is still waiting unseen.
      auto *animation = new ModifierFrame;
      animation->delay = FRAME_MS;
      chainModifier(flyer.get(), animation);
    }
    GameNode::appendChild(parent, flyer.get());
    chainModifier(flyer.get(), new WaitModifier(SPACING_MS * k),
                  Modifier::BLOCKING);
    chainModifier(flyer.get(), new AlphaFadeModifier(0, 255, FADE_MS));
    chainModifier(flyer.get(), new PathModifier(path.get(), 0, flight, false));
    // For a 600 ms flight this wait lasts 450 ms beside the fade-in and the path, so the 150 ms
    // fade-out ends together with the flight.
    chainModifier(flyer.get(), new WaitModifier(flight - FADE_MS),
                  Modifier::BLOCKING);
    chainModifier(flyer.get(), new AlphaFadeModifier(255, 0, FADE_MS),
                  Modifier::REMOVE_TARGET_WHEN_FINISHED);
  }
}
