/*
 * Checks that the speech bubble's staged pieces load with alpha and that SpeechBubble puts them
 * together as expected. The first test looks at the pieces one by one; the second shows a payment
 * bubble and a think bubble and samples the alpha of single pixels in the result. Expected
 * positions are worked out from the corner size, the icon size and the pointer picture, so those
 * constants must match the staged pictures.
 */
#include "engine/core/Properties.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/restaurant/SpeechBubble.h"
#include "tests/contentload/StagedContent.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char *PICTURES = "SECTION_LUNCHROOMDEFAULT";
// Width and height taken for a corner piece when the sample points and the smallest bubble size
// are computed.
constexpr int32_t CORNER = 12;
// The payment icon's side. The test insists on it first, since the size sums below are built on
// it.
constexpr int32_t ICON_SIDE = 40;

const char *const BUBBLE_IMAGES[] = {
    "SPEECHBUBBLE_TOPLEFT",
    "SPEECHBUBBLE_TOP",
    "SPEECHBUBBLE_TOPRIGHT",
    "SPEECHBUBBLE_LEFT",
    "SPEECHBUBBLE_MIDDLE",
    "SPEECHBUBBLE_RIGHT",
    "SPEECHBUBBLE_BOTTOMLEFT",
    "SPEECHBUBBLE_BOTTOM",
    "SPEECHBUBBLE_BOTTOMRIGHT",
    "SPEECHBUBBLE_POINTY",
    "ICON_BLANK",
    "ICON_PAYMONEY",
    "ICON_QUESTIONMARK_0",
    "ICON_QUESTIONMARK_1",
    "ICON_QUESTIONMARK_2",
    "ICON_QUESTIONMARK_3",
};

// Reads the top byte of a 32-bit pixel, so 0x80FF0000 gives 0x80. The cast is unchecked: the
// surface must really be a MemorySurface32 and the point must lie inside it.
uint32_t alphaAt(Surface *picture, int32_t x, int32_t y) {
  auto *pixels = static_cast<MemorySurface32 *>(picture);
  return pixels->pixelWords()[pixels->pixelIndex(x, y)] >> 24;
}

} // namespace

// Demands that each piece is present, not empty and marked as having alpha, and that the pointer's
// overlap is positive.
TEST_F(StagedContent, TheBubblePicturesLoadWithAlpha) {
  for (const char *name : BUBBLE_IMAGES) {
    SCOPED_TRACE(name);
    Surface *image = findLoaded<Surface>(name, PICTURES);
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->getWidth(), 0);
    EXPECT_GT(image->getHeight(), 0);
    EXPECT_TRUE(image->hasAlpha);
  }
  EXPECT_GT(properties().getInteger("POINTY_THING_OVERLAP_Y"), 0);
}

// The payment bubble is framed around its icon, opaque inside, with its
// pointer's clear rows below; the think bubble is its picture alone.
TEST_F(StagedContent, TheBubbleBuildsItsPicturesFromTheStagedPieces) {
  int32_t overlap = properties().getInteger("POINTY_THING_OVERLAP_Y");
  Surface *money = findLoaded<Surface>("ICON_PAYMONEY", PICTURES);
  Surface *pointer = findLoaded<Surface>("SPEECHBUBBLE_POINTY", PICTURES);
  ASSERT_NE(money, nullptr);
  ASSERT_NE(pointer, nullptr);
  ASSERT_EQ(money->getWidth(), ICON_SIDE);
  ASSERT_EQ(money->getHeight(), ICON_SIDE);

  // One bubble serves both halves of the test; each show() call is followed by a fresh
  // getPicture(0).
  RefPtr<SpeechBubble> bubble(new SpeechBubble(false));
  bubble->show(SpeechBubble::PAYMENT);
  Sprite *full = bubble->getPicture(0);
  ASSERT_NE(full, nullptr);
  // Runs of whole edge pieces cover the 26 px of content each way.
  EXPECT_GE(full->getWidth(), 2 * CORNER + ICON_SIDE - 14);
  EXPECT_GE(full->getHeight(),
            2 * CORNER + ICON_SIDE - 14 + pointer->getHeight());
  Surface *picture = full->getImage();
  // The first pixel inside the top left corner piece must be fully opaque, and so must the one 12
  // pixels in from the right edge; the outermost pixel at 0, 0 must be clear.
  EXPECT_EQ(alphaAt(picture, CORNER, CORNER), 0xFFu);
  EXPECT_EQ(alphaAt(picture, full->getWidth() - CORNER, CORNER), 0xFFu);
  EXPECT_EQ(alphaAt(picture, 0, 0), 0u);
  // The pointer is expected to start right after the left corner, so one 20 wide has its middle at
  // 12 + 10 = 22.
  int32_t pointerMiddle = CORNER + pointer->getWidth() / 2;
  EXPECT_EQ(
      alphaAt(picture, pointerMiddle, full->getHeight() - pointer->getHeight()),
      0xFFu);
  // The column that is opaque in the pointer's top row must be clear in the first of the last
  // overlap rows.
  EXPECT_EQ(alphaAt(picture, pointerMiddle, full->getHeight() - overlap), 0u);

  bubble->show(SpeechBubble::THINKING);
  Surface *mark = findLoaded<Surface>("ICON_QUESTIONMARK_0", PICTURES);
  ASSERT_NE(bubble->getPicture(0), nullptr);
  ASSERT_NE(mark, nullptr);
  // Equal sizes show that no frame or pointer was added around the mark.
  EXPECT_EQ(bubble->getPicture(0)->getWidth(), mark->getWidth());
  EXPECT_EQ(bubble->getPicture(0)->getHeight(), mark->getHeight());
}
