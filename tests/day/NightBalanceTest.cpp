#include "game/day/NightBalance.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface16.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/gui/Scene.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using gui_test::Description;
using gui_test::filledSurface;
using gui_test::pixelAt;

constexpr uint32_t GREY = 0xFF808080;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t TOMATO = 0xFFE24838;
constexpr int32_t SQUARE = 100;
// Where each colour shows: the background, then the three squares.
constexpr std::array<std::array<int32_t, 2>, 4> SAMPLES = {
    {{400, 300}, {50, 50}, {150, 50}, {250, 50}}};

struct BalanceCase {
  int32_t offset;
  int32_t contrast;
  // The night colours of grey, white, black and tomato.
  std::array<uint32_t, 4> night;
};

// The scene's background is grey; white, black and tomato squares hang
// under its root from the left.
TEST(NightBalance, GreysStretchesAndTintsWhatTheSceneShows) {
  const std::vector<BalanceCase> cases = {
      // Mid-grey keeps its value; without offsets the picture turns grey.
      {0, 0, {0xFF808080, 0xFFFFFFFF, 0xFF000000, 0xFF767676}},
      // Red loses 16 and green 26 of the stretched grey; blue gains 40.
      {40, 24, {0xFF7066A8, 0xFFEFE5FF, 0xFF000028, 0xFF655B9D}},
      // A negative tint turns toward orange; every channel stays in range.
      {-40, -24, {0xFF909A58, 0xFFF8FFC0, 0xFF283200, 0xFF87914F}},
      // Settings far beyond saturation saturate, without overflowing.
      {2000000000,
       2000000000,
       {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}},
  };
  gui_test::ResourceScope resources;
  Description description("<r><Scene id=\"SCENE_NIGHT\"/></r>");
  RefPtr<Scene> scene(new Scene(description.node()));
  scene->setBackground(filledSurface(800, 600, GREY).get());
  int32_t x = 0;
  for (uint32_t colour : {WHITE, BLACK, TOMATO}) {
    RefPtr<Sprite> square(
        new Sprite(x, 0, filledSurface(SQUARE, SQUARE, colour).get()));
    GameNode::appendChild(scene->getRoot(), square.get());
    x += SQUARE;
  }
  for (const BalanceCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << ", " << c.contrast);
    Properties::instance()->setInteger("NIGHT_BALANCE_OFFSET", c.offset);
    Properties::instance()->setInteger("NIGHT_BALANCE_CONTRAST_OFFSET",
                                       c.contrast);
    RefPtr<Sprite> night = makeNightBalanceSprite(scene.get());
    ASSERT_TRUE(night);
    EXPECT_EQ(night->getParent(), nullptr);
    EXPECT_EQ(night->getX(), 0);
    EXPECT_EQ(night->getY(), 0);
    EXPECT_EQ(night->getWidth(), 800);
    EXPECT_EQ(night->getHeight(), 600);
    EXPECT_TRUE(night->getModifiers().empty());
    auto *picture = static_cast<MemorySurface32 *>(night->getImage());
    EXPECT_FALSE(picture->hasAlpha) << "drawn opaque";
    for (size_t i = 0; i < SAMPLES.size(); ++i) {
      EXPECT_EQ(pixelAt(*picture, SAMPLES[i][0], SAMPLES[i][1]), c.night[i])
          << std::hex << "colour " << i;
    }
  }
}

struct DarkenCase {
  float fraction;
  uint32_t pixel;
};

TEST(DarkenSurface, LowersEachColourByTheFractionAndKeepsAlpha) {
  // Alpha 0x80, red 200, green 100, blue 50.
  constexpr uint32_t PIXEL = 0x80C86432;
  const std::vector<DarkenCase> cases = {
      {0.8f, 0x80000000}, // the career map's: 204 off, to 0
      {0.1f, 0x80AF4B19}, // 25 off
      {0.0f, PIXEL},       {1.5f, 0x80000000},
      {-0.1f, 0x80E17D4B}, // 25 on
      {-4.0f, 0x80FFFFFF}, {std::numeric_limits<float>::quiet_NaN(), PIXEL},
  };
  for (const DarkenCase &c : cases) {
    SCOPED_TRACE(c.fraction);
    RefPtr<MemorySurface32> surface = filledSurface(3, 2, PIXEL);
    darkenSurface(surface.get(), c.fraction);
    for (int32_t y = 0; y < 2; ++y) {
      for (int32_t x = 0; x < 3; ++x) {
        EXPECT_EQ(pixelAt(*surface, x, y), c.pixel) << std::hex;
      }
    }
  }
}

// Rows are walked by the surface's pitch: the words past a row's end are
// not pixels and stay as they are.
TEST(DarkenSurface, WalksRowsByPitch) {
  constexpr int32_t WIDTH = 3;
  constexpr int32_t HEIGHT = 4;
  constexpr int32_t ROW_WORDS = WIDTH + 2;
  constexpr uint32_t PADDING = 0x12345678;
  std::vector<uint32_t> memory(ROW_WORDS * HEIGHT, PADDING);
  for (int32_t y = 0; y < HEIGHT; ++y) {
    for (int32_t x = 0; x < WIDTH; ++x) {
      memory[static_cast<size_t>(y * ROW_WORDS + x)] = WHITE;
    }
  }
  RefPtr<MemorySurface32> surface(new MemorySurface32());
  surface->setPixelFormat(PixelFormat::argb32());
  surface->setWidth(WIDTH);
  surface->setHeight(HEIGHT);
  surface->setPitch(ROW_WORDS * 4);
  surface->setPixels(memory.data());
  darkenSurface(surface.get(), 1.0f);
  for (int32_t y = 0; y < HEIGHT; ++y) {
    for (int32_t x = 0; x < ROW_WORDS; ++x) {
      EXPECT_EQ(memory[static_cast<size_t>(y * ROW_WORDS + x)],
                x < WIDTH ? BLACK : PADDING)
          << x << ", " << y;
    }
  }
  EXPECT_TRUE(surface->changed) << "display copies are made again";
}

TEST(DarkenSurface, LeavesOtherSurfacesAlone) {
  RefPtr<MemorySurface16> surface(new MemorySurface16(2, 2));
  auto *words = static_cast<uint16_t *>(surface->getPixels());
  words[0] = 0xFFFF;
  darkenSurface(surface.get(), 0.8f);
  darkenSurface(nullptr, 0.8f);
  EXPECT_EQ(words[0], 0xFFFF);
}

} // namespace
