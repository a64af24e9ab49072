/*
 * Checks the tray shelf's pictures, placement and sounds against the staged content. The shelf
 * test first verifies the three pieces. It then builds the trays at their largest size, inspects a
 * few pixels and compares the edges with an 800 by 600 screen. The sound test needs a working
 * sound library.
 */
#include "engine/core/Properties.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/platform/SoundSample.h"
#include "game/restaurant/Trays.h"
#include "tests/contentload/StagedContent.h"

#include <cstdint>

namespace {

constexpr const char *PICTURES = "SECTION_LUNCHROOMDEFAULT";
constexpr int32_t SCREEN_W = 800;
constexpr int32_t SCREEN_H = 600;
// The tray skill's top level adds two places.
constexpr int32_t MOST_EXTRA_PLACES = 2;
constexpr int32_t ICON_SIDE = 40;
constexpr int32_t ICON_Y = -6;
constexpr int32_t FLOATER_Y = -50;

struct Piece {
  const char *name;
  int32_t width;
};

} // namespace

// The shelf's pieces line up, and the largest trays, their icons and their
// bonus floaters stand on the screen where the tuning puts them.
TEST_F(StagedContent, TheTraysArePiecedAndPlacedOnTheScreen) {
  for (const Piece &piece : {Piece{"TRAY_LEFT", 12}, Piece{"TRAY_CENTER", 44},
                             Piece{"TRAY_RIGHT", 12}}) {
    SCOPED_TRACE(piece.name);
    Surface *image = findLoaded<Surface>(piece.name, PICTURES);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), piece.width);
    EXPECT_EQ(image->getHeight(), 32);
    EXPECT_TRUE(image->hasAlpha);
  }
  int32_t standard = properties().getInteger("STANDARD_TRAY_SIZE");
  EXPECT_GT(standard, 0);
  EXPECT_GT(properties().getInteger("PRODUCTS_IN_A_ROW_BONUS"), 0);
  int32_t x = properties().getInteger("workertrayx");
  int32_t y = properties().getInteger("workertrayy");

  Trays::create();
  Trays *trays = Trays::instance();
  trays->setSize(standard + MOST_EXTRA_PLACES);
  // Each place adds one center piece between the two ends. With a standard size of 4 the shelf has
  // 6 places and is 12 + 264 + 12 = 288 wide.
  EXPECT_EQ(trays->getWidth(), 12 + (standard + MOST_EXTRA_PLACES) * 44 + 12);
  // The picture is opaque where the shelf is drawn and clear above it,
  // where the icons stand.
  auto *picture = static_cast<MemorySurface32 *>(trays->getImage());
  uint32_t middle = picture->pixelWords()[picture->pixelIndex(
      trays->getWidth() / 2, trays->getHeight() - 8)];
  // Alpha is the top byte of the pixel word, so the shift leaves 255 for opaque and 0 for clear.
  EXPECT_EQ(middle >> 24, 0xFFu);
  EXPECT_EQ(
      picture->pixelWords()[picture->pixelIndex(trays->getWidth() / 2, 0)] >>
          24,
      0u);
  EXPECT_GE(x, 0);
  EXPECT_LE(x + trays->getWidth(), SCREEN_W);
  // Floaters reach half an icon above their middle, so y must be at least 50 + 20 = 70. The icon
  // row below needs only 26.
  EXPECT_GE(y + FLOATER_Y - ICON_SIDE / 2, 0);
  EXPECT_GE(y + ICON_Y - ICON_SIDE / 2, 0);
  EXPECT_LE(y + trays->getHeight() / 2, SCREEN_H);
  // The checks since create are all EXPECTs, so a failed one still gets here and the shared
  // instance is released.
  Trays::releaseInstance();
}

TEST_F(StagedContent, TheTraysSoundsLoadAsSamples) {
  ASSERT_TRUE(soundAvailable) << "no sound library: sounds would not be read";
  for (const char *name :
       {"SOUND_TRAY_THROW", "SOUND_TRAY_READY", "SOUND_TRAY_FULL"}) {
    SCOPED_TRACE(name);
    // The cast gives null both for a missing resource and for one of another class, so the
    // assertion below covers both.
    auto *sample = dynamic_cast<SoundSample *>(
        manager().getResource(name, "SECTION_SOUND"));
    ASSERT_NE(sample, nullptr);
    EXPECT_NE(sample->sample, nullptr);
  }
}
