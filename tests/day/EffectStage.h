#pragma once

#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/graphics/RenderTask.h"
#include "engine/graphics/Sprite.h"
#include "tests/day/GlyphFont.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace day_test {

constexpr int32_t EFFECT_FRAME_MS = 10;
constexpr uint32_t EFFECT_SEED = 12345;
constexpr int32_t SPARKLE_SIZE = 4;
constexpr int32_t SPARKLE_FRAMES = 14;
constexpr int32_t COIN_SIZE = 6;
constexpr int32_t COIN_FRAMES = 18;
constexpr int32_t SMALL_HEART_W = 18;
constexpr int32_t SMALL_HEART_H = 16;
constexpr int32_t BIG_HEART_W = 34;
constexpr int32_t BIG_HEART_H = 30;

// A modifier acts in the frame after its time has run out, and a blocking
// modifier lets the next one start in the frame in which it ends.
constexpr int32_t EFFECT_SLACK = 3 * EFFECT_FRAME_MS;

// An event of an effect happened at its time, give or take the frames.
inline void expectAround(int32_t actual, int32_t expected) {
  EXPECT_GE(actual, expected - EFFECT_FRAME_MS);
  EXPECT_LE(actual, expected + EFFECT_SLACK);
}

// A strip of square frames stacked from the top whose pixels hold their
// frame's index.
inline RefPtr<MemorySurface32> frameStrip(int32_t side, int32_t frames) {
  RefPtr<MemorySurface32> strip(new MemorySurface32(side, side * frames));
  for (int32_t y = 0; y < side * frames; ++y) {
    for (int32_t x = 0; x < side; ++x) {
      strip->pixelWords()[strip->pixelIndex(x, y)] =
          0xFF000000u | static_cast<uint32_t>(y / side);
    }
  }
  return strip;
}

// The frame a sprite of such a strip shows.
inline int32_t shownFrame(const Sprite &sprite) {
  const Rect *source = sprite.getSourceRect();
  return source != nullptr && source->h > 0 ? source->y / source->h : 0;
}

// The children of a node, first to last.
inline std::vector<Sprite *> spritesUnder(const GameNode &node) {
  std::vector<Sprite *> found;
  for (GameNode *child = node.getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    found.push_back(static_cast<Sprite *>(child));
  }
  return found;
}

// The globals the effects use (the seeded generator, the resources, the
// dialog descriptions with the floater label) and a scene root run through
// the modifier, render and removal walks with a fixed frame time.
class EffectStage {
public:
  // Without pictures every resource the effects look up is missing.
  explicit EffectStage(bool withPictures = true) {
    Random::create(EFFECT_SEED);
    DialogDescriptions::create("no such file.xml");
    EXPECT_TRUE(DialogDescriptions::instance()->document.loadText(
        R"(<d><SpriteLabel id="LABEL_FLOATER" anchorpoint="center"
                alignh="center"/></d>)"));
    if (withPictures) {
      font = twoGlyphFont();
      resources.add("default", "FONT_FLOATER", font.get());
      resources.add("preloading", "FONT_22", font.get());
      resources.add("default", "EFFECT_SPARKLE",
                    frameStrip(SPARKLE_SIZE, SPARKLE_FRAMES).get());
      resources.add("SECTION_LUNCHROOMDEFAULT", "COIN_ROTATE",
                    frameStrip(COIN_SIZE, COIN_FRAMES).get());
      resources.add(
          "SECTION_LUNCHROOMDEFAULT", "TREAT_HEART_SMALL",
          gui_test::filledSurface(SMALL_HEART_W, SMALL_HEART_H, 0xFFE24838)
              .get());
      resources.add(
          "SECTION_LUNCHROOMDEFAULT", "TREAT_HEART_BIG",
          gui_test::filledSurface(BIG_HEART_W, BIG_HEART_H, 0xFFA82E26).get());
    }
  }
  ~EffectStage() {
    DialogDescriptions::releaseInstance();
    Random::releaseInstance();
  }
  EffectStage(const EffectStage &) = delete;
  EffectStage &operator=(const EffectStage &) = delete;

  void frame() {
    updater.update(EFFECT_FRAME_MS);
    RenderTask::renderWalk(canvas.get(), root.get(), root.get());
    remover.update(EFFECT_FRAME_MS);
    elapsed += EFFECT_FRAME_MS;
  }
  // Frames until `until` ms have passed since the stage began.
  void runTo(int32_t until) {
    while (elapsed < until) {
      frame();
    }
  }

  gui_test::ResourceScope resources;
  RefPtr<BitmapFont> font;
  RefPtr<GameNode> root = new GameNode;
  ModifierUpdater updater{root.get()};
  NodeRemover remover{root.get()};
  RefPtr<MemorySurface32> screen = new MemorySurface32(200, 200);
  RefPtr<Canvas> canvas = screen->createCanvas();
  int32_t elapsed = 0;
};

} // namespace day_test
