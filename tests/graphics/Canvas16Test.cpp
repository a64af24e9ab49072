/*
 * Checks drawing on 16-bit 5-6-5 surfaces word by word. Memory surfaces keep alpha in separate
 * bytes beside the pixel words, so several checks look at both. Targets start black, and the
 * source images are single red rows whose alphas decide between copying and blending. Red blended
 * at weight 255 over black gives 30 and a copy gives 31, so the result tells which of the two took
 * place.
 */
#include "engine/graphics/Canvas16.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/SurfaceFactory.h"
#include "platform/MemoryDirectDrawSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Words16 = std::vector<uint16_t>;

constexpr uint16_t RED31 = 31 << 11;

RefPtr<MemorySurface32> redImage(const std::vector<uint32_t> &alphas) {
  RefPtr<MemorySurface32> image =
      makeMemorySurface32(static_cast<int32_t>(alphas.size()), 1);
  for (size_t i = 0; i < alphas.size(); ++i) {
    image->pixelWords()[i] = alphas[i] << 24 | 0x00FF0000u;
  }
  return image;
}

Words16 wordsOf(const MemorySurface16 &surface) {
  return Words16(surface.pixelWords(),
                 surface.pixelWords() +
                     surface.getWidth() * surface.getHeight());
}

TEST(Canvas16, ColourIsPackedButReadBackAsSet) {
  RefPtr<MemorySurface16> target = makeMemorySurface16(1, 1);
  RefPtr<Canvas16> canvas = static_cast<Canvas16 *>(target->createCanvas());
  EXPECT_EQ(canvas->getPackedColor(), 0);
  // Red 0xFF becomes 31, green 0x80 becomes 128 / 4 = 32 and blue 0x40 becomes 64 / 8 = 8. The
  // alpha 0xAB has no place in the packed word but comes back from getColor().
  canvas->setColor(Color(0xABFF8040));
  EXPECT_EQ(canvas->getPackedColor(), (31 << 11) | (32 << 5) | 8);
  EXPECT_EQ(canvas->getColor().value, 0xABFF8040u);
}

TEST(Canvas16, BlendOfHalfWeightRoundsDownBothWays) {
  RefPtr<MemorySurface16> target = makeMemorySurface16(2, 1);
  // The exact middle between 0 and 31 is 15.5. One pixel goes up from black and one goes down from
  // red, and both must end at 15.
  target->pixelWords()[1] = RED31;
  RefPtr<Canvas> canvas = target->createCanvas();
  canvas->setAlpha(128);
  canvas->setColor(Color(0xFF0000));
  canvas->drawPixel(0, 0);
  canvas->setColor(Color(0x000000));
  canvas->drawPixel(1, 0);
  EXPECT_EQ(wordsOf(*target), (Words16{15 << 11, 15 << 11}));
}

struct GroupCase {
  const char *name;
  std::vector<uint32_t> alphas;
  int32_t canvasAlpha;
  Words16 expected;
};

// Red 31 over 0: weight 255 gives 30, weight 254 gives 30, 128 gives 15.
const GroupCase GROUP_CASES[] = {
    {"four opaque are copied",
     {255, 255, 255, 255},
     255,
     {RED31, RED31, RED31, RED31}},
    {"one short of opaque blends the group",
     {255, 255, 255, 254},
     255,
     {30 << 11, 30 << 11, 30 << 11, 30 << 11}},
    {"the tail is copied when opaque",
     {255, 255, 255, 254, 255, 128},
     255,
     {30 << 11, 30 << 11, 30 << 11, 30 << 11, RED31, 15 << 11}},
    {"canvas alpha scales every weight",
     {255, 255, 255, 255, 255},
     128,
     {15 << 11, 15 << 11, 15 << 11, 15 << 11, 15 << 11}},
};

// Pixels go in groups of four, and a group is copied when its four alphas are 255; otherwise even
// its opaque pixels are blended and end at 30. Pixels after the last full group are decided one by
// one, so in the third case 255 gives 31 and 128 gives 15.
TEST(Canvas16, DrawImageFollowsTheGroupRulesAndKeepsAlphaBytes) {
  for (const GroupCase &c : GROUP_CASES) {
    RefPtr<MemorySurface32> image = redImage(c.alphas);
    auto width = static_cast<int32_t>(c.alphas.size());
    RefPtr<MemorySurface16> target = makeMemorySurface16(width, 1);
    std::fill(target->getAlphaBytes(), target->getAlphaBytes() + width, 0x33);
    RefPtr<Canvas> canvas = target->createCanvas();
    canvas->setAlpha(c.canvasAlpha);
    canvas->drawImage(image.get(), 0, 0);
    EXPECT_EQ(wordsOf(*target), c.expected) << c.name;
    EXPECT_EQ(target->getAlphaBytes()[width - 1], 0x33) << c.name;
  }
}

TEST(Canvas16, ImagesWithoutAlphaAreCopiedOrBlendedAtTheCanvasAlpha) {
  RefPtr<MemorySurface32> image = redImage({0, 0});
  // Without the flag the alpha bytes of 0 are ignored, so the image is drawn as opaque.
  image->hasAlpha = false;
  RefPtr<MemorySurface16> target = makeMemorySurface16(2, 1);
  RefPtr<Canvas> canvas = target->createCanvas();
  canvas->drawImage(image.get(), 0, 0);
  EXPECT_EQ(wordsOf(*target), (Words16{RED31, RED31}));
  // Pixel 1 keeps its red: blending red over red leaves 31, while pixel 0 goes from black to 15.
  target->pixelWords()[0] = 0;
  canvas->setAlpha(128);
  canvas->drawImage(image.get(), 0, 0);
  EXPECT_EQ(wordsOf(*target), (Words16{15 << 11, RED31}));
}

TEST(Canvas16, CopyImageCopiesAlphaBytesOnlyBetweenMemorySurfaces) {
  RefPtr<MemorySurface32> image = redImage({0x12, 0x34});
  RefPtr<MemorySurface16> memory = makeMemorySurface16(2, 1);
  RefPtr<Canvas>(memory->createCanvas())
      ->copyImage(image.get(), 0, 0, 0, 0, 2, 1);
  EXPECT_EQ(wordsOf(*memory), (Words16{RED31, RED31}));
  EXPECT_EQ(memory->getAlphaBytes()[1], 0x34);

  auto *backBuffer = new MemoryDirectDrawSurface(2, 1, 16);
  RefPtr<DirectDrawSurface16> display = makeDirectDrawSurface16(backBuffer);
  // The display surface holds a reference of its own, so the raw pointer stays usable below as
  // long as display lives.
  backBuffer->Release();
  RefPtr<Canvas> displayCanvas = display->createCanvas();
  displayCanvas->copyImage(image.get(), 0, 0, 0, 0, 2, 1);
  displayCanvas->copyChannel(image.get(), 0, 0, 0);
  EXPECT_EQ(reinterpret_cast<const uint16_t *>(backBuffer->pixels())[1], RED31);
}

TEST(Canvas16, LinesWriteEachPointOnceAndNeedBothEndsInside) {
  RefPtr<MemorySurface16> target = makeMemorySurface16(4, 2);
  RefPtr<Canvas> canvas = target->createCanvas();
  canvas->setColor(Color(0x0000FF));
  canvas->drawLine(0, 0, 3, 1);
  EXPECT_EQ(wordsOf(*target), (Words16{31, 31, 0, 0, 0, 0, 31, 31}));
  canvas->setColor(Color(0xFFFFFF));
  canvas->setClip(0, 0, 3, 2);
  // x = 3 is outside the clip, so the whole line is dropped rather than cut, and the first pixel
  // stays blue.
  canvas->drawLine(0, 0, 3, 1);
  EXPECT_EQ(target->pixelWords()[0], 31);
}

TEST(Canvas16, ChannelWritesWorkOnFields) {
  RefPtr<MemorySurface16> target = makeMemorySurface16(4, 1);
  std::fill(target->pixelWords(), target->pixelWords() + 4, 0xFFFF);
  RefPtr<Canvas> canvas = target->createCanvas();
  // Channel 1 is red. A value of 255 leaves the field at 31 and 32 empties it, so the low five
  // bits count and nothing is scaled or capped.
  canvas->fillChannelRect(1, 255, 0, 0, 1, 1);
  canvas->fillChannelRect(1, 32, 1, 0, 1, 1);
  canvas->setChannelPixel(2, 63, 2, 0);
  canvas->fillChannelRect(7, 1, 3, 0, 1, 1);
  // Channel 0 is the alpha byte, which keeps the low eight bits of 0x1AB. The rectangle covers
  // pixels 0 and 1, so pixel 2 keeps an alpha of 0.
  canvas->fillChannelRect(0, 0x1AB, 0, 0, 2, 1);
  EXPECT_EQ(wordsOf(*target), (Words16{0xFFFF, 0x07FF, 0xF81F, 0}));
  EXPECT_EQ(target->getAlphaBytes()[1], 0xAB);
  EXPECT_EQ(target->getAlphaBytes()[2], 0);
  canvas->setChannelLine(3, 0, 0, 0, 1, 0);
  EXPECT_EQ(target->pixelWords()[0], 0xFFE0);
}

TEST(Canvas16, WriteChannelStaysInsideTheMap) {
  RefPtr<ChannelMap> map = new ChannelMap(2, 1);
  map->data()[0] = 7;
  map->data()[1] = 9;
  RefPtr<MemorySurface16> target = makeMemorySurface16(8, 2);
  RefPtr<Canvas> canvas = target->createCanvas();
  // Asks for 8x2 from a map of 2x1: two bytes are written from x = 1 on, and index 9, which is x =
  // 1 in the second row, stays 0.
  canvas->writeChannel(map.get(), 0, 1, 0, 0, 0, 8, 2);
  EXPECT_EQ(target->getAlphaBytes()[1], 7);
  EXPECT_EQ(target->getAlphaBytes()[2], 9);
  EXPECT_EQ(target->getAlphaBytes()[3], 0);
  EXPECT_EQ(target->getAlphaBytes()[9], 0);
}

TEST(Canvas16, MaskSpanAndFillUseThePackedColour) {
  RefPtr<MemorySurface16> target = makeMemorySurface16(4, 2);
  RefPtr<Canvas> canvas = target->createCanvas();
  canvas->setColor(Color(0xFF0000));
  RefPtr<ChannelMap> map = new ChannelMap(2, 1);
  map->data()[0] = 255;
  canvas->drawMask(map.get(), 0, 0);
  canvas->drawSpan(2, 4, 0);
  canvas->drawSpan(2, 3, 0);
  canvas->setAlpha(128);
  canvas->fillRect(0, 1, 2, 1);
  EXPECT_EQ(wordsOf(*target),
            (Words16{30 << 11, 0, RED31, 0, 15 << 11, 15 << 11, 0, 0}));
  RefPtr<MemorySurface32> image = redImage({255});
  canvas->maxChannel(image.get(), 0, 1, 0);
  canvas->minChannel(image.get(), 1, 1, 0);
  EXPECT_EQ(target->pixelWords()[1], 0);
  Path square;
  square.addPoint(0, 0);
  square.addPoint(4, 0);
  square.addPoint(4, 2);
  square.addPoint(0, 2);
  canvas->fillPathChannel(1, 255, square, false);
  EXPECT_EQ(target->pixelWords()[1], 0);
  // Back to full alpha, so that the blue is written as 31 rather than blended.
  canvas->setAlpha(255);
  canvas->setColor(Color(0x0000FF));
  canvas->fillPath(square, false);
  EXPECT_EQ(wordsOf(*target), Words16(8, 31))
      << "the fill goes through 5-6-5 pixels";
}

} // namespace
