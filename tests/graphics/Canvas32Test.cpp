/*
 * Pins down, word for word, how a 32-bit canvas combines images, masks and single channels with
 * its target. Short word lists become one-row surfaces, a canvas created from the target draws on
 * it, and the resulting words are compared. Blending divides by 256, so a blended opaque pixel
 * ends slightly below its source colour while a copied one matches it. Blended images are handled
 * in pixel pairs, which is why row width and clipping change the result.
 */
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/SurfaceFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Words = std::vector<uint32_t>;

// The width comes from the word count, so the copy fills the single row exactly. The alpha flag
// stays as created; a test that depends on it sets it.
RefPtr<MemorySurface32> row32(const Words &words) {
  RefPtr<MemorySurface32> surface =
      makeMemorySurface32(static_cast<int32_t>(words.size()), 1);
  std::copy(words.begin(), words.end(), surface->pixelWords());
  return surface;
}

// Reads width times height words as one block, which relies on rows without padding.
Words wordsOf(const MemorySurface32 &surface) {
  return Words(surface.pixelWords(),
               surface.pixelWords() + surface.getWidth() * surface.getHeight());
}

struct BlitCase {
  const char *name;
  Words source;
  // True blends by the source alpha bytes; false leaves the canvas alpha as the weight for the
  // whole image.
  bool hasAlpha;
  int32_t alpha;
  // Target column of the image's left edge. With -1, source column 0 is clipped, so columns 1 and
  // 2 form the first pair and are copied because both are opaque.
  int32_t x;
  Words target;
  // The constant blend truncates the change: 0 to 255 at 128 adds 127 (0x7F), and 255 to 0 at 128
  // subtracts 127, leaving 128 (0x80).
  Words expected;
};

// Red 255 over red 0 at weight 254 gives 253, at weight 127 (alpha 128) 126.
const BlitCase DRAW_CASES[] = {
    {"opaque pair copied",
     {0xFFFF0000, 0xFF00FF00},
     true,
     255,
     0,
     {0x11000000, 0x22000000},
     {0x11FF0000, 0x2200FF00}},
    {"opaque beside translucent blends both",
     {0xFFFF0000, 0x80FF0000},
     true,
     255,
     0,
     {0x11000000, 0x22000000},
     {0x11FD0000, 0x227E0000}},
    {"transparent pair untouched",
     {0x00FF0000, 0x00FFFFFF},
     true,
     255,
     0,
     {0x11223344, 0x55667788},
     {0x11223344, 0x55667788}},
    {"lone pixel of a width-1 row is blended",
     {0xFFFF0000},
     true,
     255,
     0,
     {0x11000000},
     {0x11FD0000}},
    {"width 3: one pair and a lone blended pixel",
     {0xFFFF0000, 0xFFFF0000, 0xFFFF0000},
     true,
     255,
     0,
     {0, 0, 0},
     {0x00FF0000, 0x00FF0000, 0x00FD0000}},
    {"a one-column left clip pairs the row anew",
     {0x80FF0000, 0xFFFF0000, 0xFFFF0000},
     true,
     255,
     -1,
     {0, 0, 0},
     {0x00FF0000, 0x00FF0000, 0}},
    {"canvas alpha never lets a pair copy",
     {0xFFFF0000, 0xFFFF0000},
     true,
     254,
     0,
     {0, 0},
     {0x00FC0000, 0x00FC0000}},
    {"opaque draw keeps target alpha",
     {0xFFAABBCC},
     false,
     255,
     0,
     {0x40000000},
     {0x40AABBCC}},
    {"constant blend at 128 up, alpha byte too",
     {0xFFFF0000},
     false,
     128,
     0,
     {0x00000000},
     {0x7F7F0000}},
    {"constant blend at 128 down",
     {0x0000FFFF},
     false,
     128,
     0,
     {0xFFFFFFFF},
     {0x8080FFFF}},
};

TEST(Canvas32, DrawImageFollowsThePairRules) {
  for (const BlitCase &c : DRAW_CASES) {
    RefPtr<MemorySurface32> image = row32(c.source);
    image->hasAlpha = c.hasAlpha;
    RefPtr<MemorySurface32> target = row32(c.target);
    RefPtr<Canvas> canvas = target->createCanvas();
    canvas->setAlpha(c.alpha);
    canvas->drawImage(image.get(), c.x, 0);
    EXPECT_EQ(wordsOf(*target), c.expected) << c.name;
  }
}

TEST(Canvas32, CopyImageCopiesAllBytesWhateverTheAlpha) {
  RefPtr<MemorySurface32> image = row32({0x00123456, 0x80ABCDEF});
  RefPtr<MemorySurface32> target = row32({0xFFFFFFFF, 0xFFFFFFFF});
  RefPtr<Canvas> canvas = target->createCanvas();
  // A blend at alpha 0 would leave the target as it was, so the changed words show that copying
  // ignores it.
  canvas->setAlpha(0);
  canvas->copyImage(image.get(), 0, 0, 0, 0, 2, 1);
  EXPECT_EQ(wordsOf(*target), (Words{0x00123456, 0x80ABCDEF}));
  canvas->drawImage(image.get(), 0, 0);
}

TEST(Canvas32, MaskFillNeverReachesTheColour) {
  RefPtr<ChannelMap> map = new ChannelMap(3, 1);
  map->data()[0] = 255;
  map->data()[1] = 0;
  map->data()[2] = 128;
  RefPtr<MemorySurface32> target = row32({0x44000000, 0x44000000, 0x44000000});
  RefPtr<Canvas> canvas = target->createCanvas();
  canvas->setColor(Color(0xFF0000));
  canvas->drawMask(map.get(), 0, 0);
  // Mask 255 weighs 254 and mask 128 weighs 127, so red 255 becomes 253 (0xFD) and 126 (0x7E). The
  // alpha byte 0x44 stays.
  EXPECT_EQ(wordsOf(*target), (Words{0x44FD0000, 0x44000000, 0x447E0000}));

  canvas->setAlpha(0);
  canvas->drawMask(map.get(), 0, 0);
  EXPECT_EQ(target->pixelWords()[0], 0x44FD0000u);
}

struct ChannelCase {
  int32_t channel;
  uint32_t copied;
  uint32_t lowered;
  uint32_t raised;
};

TEST(Canvas32, ChannelOperationsTouchOneByte) {
  const uint32_t source = 0x10F0F010;
  // 0x80 lies between the source bytes 0x10 and 0xF0, so the minimum changes a byte where the
  // source has 0x10 and the maximum where it has 0xF0.
  const uint32_t target = 0x80808080;
  const ChannelCase cases[] = {
      {0, 0x10808080, 0x10808080, 0x80808080},
      {1, 0x80F08080, 0x80808080, 0x80F08080},
      {3, 0x80808010, 0x80808010, 0x80808080},
      {4, target, target, target},
  };
  for (const ChannelCase &c : cases) {
    RefPtr<MemorySurface32> image = row32({source});
    RefPtr<MemorySurface32> copied = row32({target});
    RefPtr<MemorySurface32> lowered = row32({target});
    RefPtr<MemorySurface32> raised = row32({target});
    RefPtr<Canvas>(copied->createCanvas())
        ->copyChannel(image.get(), c.channel, 0, 0);
    RefPtr<Canvas>(lowered->createCanvas())
        ->minChannel(image.get(), c.channel, 0, 0);
    RefPtr<Canvas>(raised->createCanvas())
        ->maxChannel(image.get(), c.channel, 0, 0);
    EXPECT_EQ(copied->pixelWords()[0], c.copied) << c.channel;
    EXPECT_EQ(lowered->pixelWords()[0], c.lowered) << c.channel;
    EXPECT_EQ(raised->pixelWords()[0], c.raised) << c.channel;
  }
}

TEST(Canvas32, WriteChannelTakesMapBytes) {
  RefPtr<ChannelMap> map = new ChannelMap(2, 2);
  map->data()[0] = 0x11;
  map->data()[1] = 0x22;
  map->data()[2] = 0x33;
  map->data()[3] = 0x44;
  RefPtr<MemorySurface32> target = makeMemorySurface32(3, 2);
  RefPtr<Canvas> canvas = target->createCanvas();
  canvas->writeChannel(map.get(), 2, 1, 0);
  // Channel 5 matches no byte and writes nothing; otherwise word 0 would not stay zero.
  canvas->writeChannel(map.get(), 5, 0, 0);
  // The map's second row starts at target word 1 * 3 + 1 = 4, so 0x33 and 0x44 land in words 4 and
  // 5.
  EXPECT_EQ(wordsOf(*target), (Words{0, 0x1100, 0x2200, 0, 0x3300, 0x4400}));
}

TEST(Canvas32, PrepareImageLeavesAPlainImageAlone) {
  RefPtr<MemorySurface32> image = makeMemorySurface32(1, 1);
  RefPtr<MemorySurface32> target = makeMemorySurface32(1, 1);
  image->changed = true;
  RefPtr<Canvas>(target->createCanvas())->prepareImage(image.get());
  // The image is its own display copy here, so there is nothing to convert and the flag stays set.
  EXPECT_TRUE(image->changed);
  EXPECT_EQ(image->getDisplayCopy(), image.get());
}

} // namespace
