/*
 * Checks that the staged pictures, positions, fonts and sounds fit the parts of the day's display
 * that use them. The clock and the reputation meter are built at the positions the properties
 * give, and their frames are measured against the pictures they are cut from. The clock is also
 * drawn to a memory surface, where one pixel is read back for each hand frame. The border, its
 * buttons and the sounds are only loaded and measured.
 */
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/RenderTask.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/platform/SoundSample.h"
#include "game/day/DayClock.h"
#include "game/day/ReputationMeter.h"
#include "platform/Files.h"
#include "tests/contentload/StagedContent.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr const char *PICTURES = "SECTION_LUNCHROOMDEFAULT";
constexpr int32_t SCREEN_W = 800;
constexpr int32_t SCREEN_H = 600;
constexpr int32_t BORDER_Y = 563;
constexpr int32_t BORDER_H = 37;
// The hand's cap over its pivot is mustard.
constexpr uint32_t CAP_COLOUR = 0xF6BA3A;
constexpr int32_t COLOUR_TOLERANCE = 12;

// Compares the three low bytes one by one and ignores the top byte. Against 0xF6BA3A, a pixel of
// 0xF0C040 is 6 off in each channel and passes; 0xE9BA3A is 13 off in one channel and fails.
bool near(uint32_t pixel, uint32_t colour) {
  for (int32_t shift : {0, 8, 16}) {
    int32_t a = static_cast<int32_t>((pixel >> shift) & 0xFF);
    int32_t b = static_cast<int32_t>((colour >> shift) & 0xFF);
    if (std::abs(a - b) > COLOUR_TOLERANCE) {
      return false;
    }
  }
  return true;
}

} // namespace

// The clock built from the staged pictures and positions: 24 hand frames of
// one height, each turning about the dial's centre, and the whole face on
// the screen.
TEST_F(StagedContent, TheClocksHandTurnsAboutTheDialsCentre) {
  for (const char *name : {"CLOCK_MAIN", "CLOCK_PLATE", "CLOCK_HAND"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(findLoaded<Surface>(name, PICTURES), nullptr);
  }
  Surface *handImage = findLoaded<Surface>("CLOCK_HAND", PICTURES);
  // The frames are stacked in one picture, so a height that does not divide evenly would cut the
  // later frames at the wrong rows.
  EXPECT_EQ(handImage->getHeight() % DayClock::HAND_FRAMES, 0);

  const int32_t x = properties().getInteger("clockx");
  const int32_t y = properties().getInteger("clocky");
  RefPtr<GameNode> root(new GameNode);
  RefPtr<DayClock> clock(new DayClock(x, y, 1000));
  GameNode::appendChild(root.get(), clock.get());
  Sprite &hand = *clock->getHand();
  EXPECT_EQ(hand.getFrameCount(), DayClock::HAND_FRAMES);
  EXPECT_EQ(hand.getHeight(), handImage->getHeight() / DayClock::HAND_FRAMES);
  EXPECT_GE(x, 0);
  // The position names the clock's left edge but its vertical middle, so half the height is taken
  // off to find the top.
  EXPECT_GE(y - clock->getHeight() / 2, 0);
  EXPECT_LE(x + clock->getWidth(), SCREEN_W);

  RefPtr<MemorySurface32> screen(new MemorySurface32(SCREEN_W, SCREEN_H));
  RefPtr<Canvas> canvas(screen->createCanvas());
  // Only x needs moving to reach the dial's centre, since y already stands there.
  const int32_t centreX = x + clock->getWidth() / 2;
  for (int32_t frame = 0; frame < DayClock::HAND_FRAMES; ++frame) {
    SCOPED_TRACE(frame);
    // The pivot stays put while the hand turns, so the same pixel must show the cap in every
    // frame. A frame drawn off its centre would move the cap away from it.
    hand.setFrame(frame);
    RenderTask::renderWalk(canvas.get(), root.get(), root.get());
    EXPECT_TRUE(
        near(screen->pixelWords()[screen->pixelIndex(centreX, y)], CAP_COLOUR));
  }
  GameNode::releaseChildren(root.get());
}

TEST_F(StagedContent, TheReputationMeterShowsFourStagesUnderItsGlow) {
  Surface *gauge = findLoaded<Surface>("REPMETER", PICTURES);
  Surface *glow = findLoaded<Surface>("REPMETER_GLOW", PICTURES);
  ASSERT_NE(gauge, nullptr);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(gauge->getHeight() % ReputationMeter::STAGE_COUNT, 0);

  const int32_t x = properties().getInteger("REPMETER_X");
  const int32_t y = properties().getInteger("REPMETER_Y");
  RefPtr<ReputationMeter> meter(new ReputationMeter(x, y));
  EXPECT_EQ(meter->getFrameCount(), ReputationMeter::STAGE_COUNT);
  EXPECT_EQ(meter->getHeight(),
            gauge->getHeight() / ReputationMeter::STAGE_COUNT);
  // The glow has a single picture for all stages, so it must be as large as one stage and not as
  // the whole gauge.
  EXPECT_EQ(glow->getWidth(), meter->getWidth());
  EXPECT_EQ(glow->getHeight(), meter->getHeight());
  EXPECT_GE(x, 0);
  EXPECT_GE(y, 0);
  // It stands left of the clock.
  EXPECT_LE(x + meter->getWidth(), properties().getInteger("clockx"));
  GameNode::releaseChildren(meter.get());
}

TEST_F(StagedContent, TheBorderFillsTheScreensBottomWithItsFontsAndButtons) {
  Surface *border = findLoaded<Surface>("GAME_BORDER", PICTURES);
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->getWidth(), SCREEN_W);
  EXPECT_EQ(border->getHeight(), BORDER_H);
  // 563 + 37 = 600: the border ends exactly at the bottom edge.
  EXPECT_EQ(BORDER_Y + BORDER_H, SCREEN_H);

  for (const char *name : {"FONT_BORDER_SCORE", "FONT_BORDER_TARGET"}) {
    SCOPED_TRACE(name);
    auto *font = findLoaded<BitmapFont>(name, PICTURES);
    ASSERT_NE(font, nullptr);
    // Digits alone are not enough: the comma and the full stop are checked as well, as the marks
    // that can stand inside a number.
    for (char c : std::string("0123456789,.")) {
      EXPECT_TRUE(font->hasGlyph(static_cast<uint8_t>(c))) << c;
    }
    // The labels stand 7 and 13 pixels into the border.
    EXPECT_LE(font->getLineHeight(), BORDER_H - 7);
  }
  for (const char *name : {"BUTTON_GAME_PAUSE", "BUTTON_GAME_MENU"}) {
    SCOPED_TRACE(name);
    Surface *button = findLoaded<Surface>(name, "SECTION_GAMESCENE");
    ASSERT_NE(button, nullptr);
    // Four frames, each fitting on the border.
    EXPECT_EQ(button->getHeight() % 4, 0);
    // The border is 37 high, so a picture of four frames may be at most 148 high.
    EXPECT_LE(button->getHeight() / 4, BORDER_H);
  }
}

TEST_F(StagedContent, TheDaysSoundsAndMusicLoad) {
  // Stops here when there is no sound library, so that the failure names the cause instead of
  // showing nine missing sounds.
  ASSERT_TRUE(soundAvailable) << "no sound library: sounds would not be read";
  for (const char *name :
       {"SOUND_START_GAME", "SOUND_STORE_OPENS", "SOUND_STORE_CLOSES",
        "SOUND_LEVEL_WON", "SOUND_LEVEL_FAILED", "SOUND_NEW_HIGHSCORE",
        "SOUND_PAUSE", "SOUND_UNPAUSE", "SOUND_HIGHLIGHT_RESTAURANT"}) {
    SCOPED_TRACE(name);
    // A resource of another type gives null from the cast. The object and the sample it holds are
    // checked apart, since finding the one does not prove the other was read.
    auto *sample = dynamic_cast<SoundSample *>(
        manager().getResource(name, "SECTION_SOUND"));
    ASSERT_NE(sample, nullptr);
    EXPECT_NE(sample->sample, nullptr);
  }
  EXPECT_TRUE(isRegularFile(properties().getString("MUSIC_GAME")));
}
