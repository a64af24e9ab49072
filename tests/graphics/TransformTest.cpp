/*
 * Draws small images whose colours encode their own coordinates through the canvas's rotate, scale
 * and stretch calls, then compares single target pixels with the source pixel that should have
 * landed there. Each test gets a fresh pair of 40 x 40 targets, one of 32 bits and one of 16, with
 * a canvas on each. Checks for blank pixels rely on new targets starting at zero, so a test that
 * reuses a target area has to clear it first. Exact colours can be expected mostly where hasAlpha
 * is off, because blending loses a little even at full alpha.
 */
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/SurfaceFactory.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// A w x h image of distinct colours that survive the 5-6-5 conversion:
// red 0x80, green y * 4, blue x * 8.
RefPtr<MemorySurface32> gradient(int32_t w, int32_t h, uint32_t alpha = 0xFF) {
  RefPtr<MemorySurface32> image = makeMemorySurface32(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      // From column 32 on, x * 8 no longer fits the blue byte and its carry lands in the two low
      // green bits, which y * 4 leaves free up to column 127. Colours stay distinct at 24 bits,
      // but packing to 5-6-5 drops those bits, so columns 32 apart look alike on the 16-bit
      // target.
      image->pixelWords()[y * w + x] = alpha << 24 | 0x800000u |
                                       static_cast<uint32_t>(y * 4) << 8 |
                                       static_cast<uint32_t>(x * 8);
    }
  }
  return image;
}

// The source's alpha byte is masked off because the target's top byte follows rules of its own,
// which the tests check separately.
uint32_t colourAt(const MemorySurface32 &image, int32_t x, int32_t y) {
  return image.pixelWords()[y * image.getWidth() + x] & 0x00FFFFFFu;
}

// Truncates each channel without rounding. Image pixel (1, 1) is 0x800408: red gives 16, green 1
// and blue 1, packed as 0x8021.
uint16_t packed(uint32_t colour) {
  return static_cast<uint16_t>(((colour >> 19) & 31) << 11 |
                               ((colour >> 10) & 63) << 5 |
                               ((colour >> 3) & 31));
}

class Transforms : public ::testing::Test {
protected:
  Transforms()
      : target32(makeMemorySurface32(40, 40)),
        target16(makeMemorySurface16(40, 40)),
        canvas32(target32->createCanvas()), canvas16(target16->createCanvas()) {
  }

  // The stride is the fixed width of 40 and nothing checks the range: at32(40, 0) reads the same
  // word as at32(0, 1).
  uint32_t at32(int32_t x, int32_t y) const {
    return target32->pixelWords()[y * 40 + x];
  }
  uint16_t at16(int32_t x, int32_t y) const {
    return target16->pixelWords()[y * 40 + x];
  }

  // Compares whole words on both targets, so a draw that changed nothing but an alpha byte also
  // counts as a touch. It means something only while neither target has been filled by the test
  // itself.
  bool untouched() const {
    for (int32_t i = 0; i < 40 * 40; ++i) {
      if (target32->pixelWords()[i] != 0 || target16->pixelWords()[i] != 0) {
        return false;
      }
    }
    return true;
  }

  // The surfaces must be declared before the canvases: members are initialised in this order, and
  // each canvas is created from its surface.
  RefPtr<MemorySurface32> target32;
  RefPtr<MemorySurface16> target16;
  RefPtr<Canvas> canvas32;
  RefPtr<Canvas> canvas16;
};

TEST_F(Transforms, NoTurnAtScaleOneIsACopy) {
  RefPtr<MemorySurface32> image = gradient(8, 6);
  image->hasAlpha = false;
  // The 0x40 in the top byte marks the target's own alpha, so the checks below can tell that the
  // copy replaces the colour and leaves that byte as it was. 1600 is 40 * 40.
  std::fill(target32->pixelWords(), target32->pixelWords() + 1600, 0x40000000u);
  canvas32->drawRotatedScaled(image.get(), 0.0, 1.0, 5, 7, 0, 0);
  canvas16->drawRotatedScaled(image.get(), 0.0, 1.0, 5, 7, 0, 0);
  for (int32_t y = 0; y < 6; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      EXPECT_EQ(at32(5 + x, 7 + y), 0x40000000u | colourAt(*image, x, y));
      EXPECT_EQ(at16(5 + x, 7 + y), packed(colourAt(*image, x, y)));
    }
  }
  // The copy covers columns 5 to 12 and rows 7 to 12, so these are the first pixel to its right
  // and the first one below it.
  EXPECT_EQ(at32(13, 7), 0x40000000u);
  EXPECT_EQ(at32(5, 13), 0x40000000u);
}

TEST_F(Transforms, TinyScalesAndClippedBoxesDrawNothing) {
  RefPtr<MemorySurface32> image = gradient(8, 8);
  // The first two scales are too small to draw. With the next two calls no image corner lies more
  // than 6 pixels from the pivot, so 50 and -30 keep the turned box off either side of the target.
  canvas32->drawRotatedScaled(image.get(), 0.3, 0.00005, 5, 5, 4, 4);
  canvas16->drawRotatedScaled(image.get(), 0.3, 0.0, 5, 5, 4, 4);
  canvas32->drawRotatedScaledSmooth(image.get(), 0.3, 1.0, 50, 5, 4, 4);
  canvas16->drawRotatedScaled(image.get(), 0.3, 1.0, -30, 5, 4, 4);
  // This comes last because a canvas alpha of 0 would also hide the earlier draws. The draw itself
  // would otherwise fill the top left corner.
  canvas32->setAlpha(0);
  canvas32->drawRotatedScaled(image.get(), 0.0, 1.0, 0, 0, 0, 0);
  EXPECT_TRUE(untouched());
}

TEST_F(Transforms, TurnsAboutThePivot) {
  RefPtr<MemorySurface32> image = gradient(4, 4);
  image->hasAlpha = false;
  // Half a turn by a negative scale about the pivot (2, 2), drawn at
  // (10, 10): the image origin lands on the corner (14, 14), and with no
  // half-pixel offset target pixel (13, 13) samples image pixel (1, 1).
  canvas32->drawRotatedScaled(image.get(), 0.0, -1.0, 10, 10, 2, 2);
  // Target column x samples image column 14 - x, and rows do the same: 13 gives 1 and 11 gives 3.
  // Column 10 would give 4, past the image, and 14 would give 0 but lies outside the box.
  EXPECT_EQ(at32(13, 13) & 0xFFFFFF, colourAt(*image, 1, 1));
  EXPECT_EQ(at32(11, 13) & 0xFFFFFF, colourAt(*image, 3, 1));
  EXPECT_EQ(at32(13, 11) & 0xFFFFFF, colourAt(*image, 1, 3));
  EXPECT_EQ(at32(10, 10), 0u) << "the box ends before a fourth mirrored column";
  EXPECT_EQ(at32(14, 14), 0u);

  // A quarter turn counter-clockwise about the centre: the image's top row
  // becomes the left column, read from the bottom up, and its left column
  // the bottom row. The truncated pivot shift puts the box at rows 19..22.
  canvas16->drawRotatedScaled(image.get(), std::numbers::pi / 2, 1.0, 20, 20, 2,
                              2);
  // Here the image column is 23 - y and the image row x - 20: target (20, 22) gives (1, 0) and
  // (23, 22) gives (1, 3). Row 23 would give column 0, but the box ends at row 22.
  EXPECT_EQ(at16(20, 22), packed(colourAt(*image, 1, 0)));
  EXPECT_EQ(at16(20, 20), packed(colourAt(*image, 3, 0)));
  EXPECT_EQ(at16(21, 20), packed(colourAt(*image, 3, 1)));
  EXPECT_EQ(at16(23, 22), packed(colourAt(*image, 1, 3)));
  EXPECT_EQ(at16(20, 23), 0);
}

TEST_F(Transforms, SmoothRotationBlendsNeighboursAndUsesNearestOnTheLastRow) {
  RefPtr<MemorySurface32> white = makeMemorySurface32(3, 3);
  std::fill(white->pixelWords(), white->pixelWords() + 9, 0xFFFFFFFFu);
  canvas32->drawRotatedScaledSmooth(white.get(), 0.0, 1.0, 0, 0, 0, 0);
  // The comparison takes in the top byte, which stays 0 although the white image has alpha 0xFF.
  EXPECT_EQ(at32(0, 0), 0x00FEFEFEu) << "colour times coverage, then written";
  EXPECT_EQ(at32(2, 2), 0x00FDFDFDu) << "nearest on the last row blends at 254";

  RefPtr<MemorySurface32> image = gradient(2, 2);
  image->hasAlpha = false;
  // Halving a 2 x 2 image leaves one target pixel, and its sample position is exactly image pixel
  // (0, 0), so the neighbours carry no weight.
  canvas32->drawRotatedScaledSmooth(image.get(), 0.0, 0.5, 10, 10, 0, 0);
  EXPECT_EQ(at32(10, 10) & 0xFFFFFF, colourAt(*image, 0, 0));
  // The exact colour expected below needs the canvas to be at full alpha.
  EXPECT_EQ(canvas16->getAlpha(), 255);
  canvas16->drawRotatedScaledSmooth(image.get(), 0.0, 1.0, 10, 10, 0, 0);
  EXPECT_EQ(at16(11, 11), packed(colourAt(*image, 1, 1)))
      << "no smoothing at 16 bits";
}

TEST_F(Transforms, StretchDoublesAndClipsAtTheTop) {
  RefPtr<MemorySurface32> image = gradient(40, 10);
  image->hasAlpha = false;
  canvas32->drawStretched(image.get(), 0, 0, 10, 10, 0, 20, 20, 20);
  // Each source pixel covers a 2 x 2 block, so target (1, 21) still shows pixel (0, 0) and (19,
  // 39) shows (9, 9).
  EXPECT_EQ(at32(0, 20) & 0xFFFFFF, colourAt(*image, 0, 0));
  EXPECT_EQ(at32(1, 21) & 0xFFFFFF, colourAt(*image, 0, 0));
  EXPECT_EQ(at32(19, 39) & 0xFFFFFF, colourAt(*image, 9, 9));

  canvas16->drawStretched(image.get(), 20, 0, 10, 10, 0, -5, 20, 20);
  // Five target rows are cut at the top, and the source row is (y + 5) / 2 rounded down: row 0
  // shows 2 and row 14 shows 9. The stretch ends after row 14, since -5 + 20 is 15.
  EXPECT_EQ(at16(0, 0), packed(colourAt(*image, 20, 2)));
  EXPECT_EQ(at16(19, 14), packed(colourAt(*image, 29, 9)));
  EXPECT_EQ(at16(0, 15), 0);
}

TEST_F(Transforms, StretchSectionsStayInsideTheirImage) {
  RefPtr<MemorySurface32> sheet = gradient(64, 16);
  sheet->hasAlpha = false;
  canvas32->drawStretched(sheet.get(), 32, 0, 16, 16, 0, 0, 32, 32);
  // Column 32 differs from column 0 by 0x100 alone, which the 24-bit comparison still sees.
  EXPECT_EQ(at32(0, 0) & 0xFFFFFF, colourAt(*sheet, 32, 0));
  EXPECT_EQ(at32(31, 31) & 0xFFFFFF, colourAt(*sheet, 47, 15));

  // A source rectangle reaching past the image is cut to the image.
  std::fill(target32->pixelWords(), target32->pixelWords() + 1600, 0u);
  canvas32->drawStretchedSmooth(sheet.get(), 56, 8, 16, 16, 0, 0, 16, 16);
  canvas16->drawStretched(sheet.get(), -4, 12, 16, 16, 0, 0, 16, 16);
  // The source columns 56 to 71 are cut to 56 to 63 and the rows 8 to 23 to 8 to 15, and the
  // target shrinks with them to 8 x 8 instead of being stretched over the missing part. On the
  // 16-bit side the source starts at -4, so target column 4 is the first one drawn.
  EXPECT_EQ(at32(7, 7) & 0xFFFFFF, colourAt(*sheet, 63, 15));
  EXPECT_EQ(at32(8, 0), 0u);
  EXPECT_EQ(at32(0, 8), 0u);
  EXPECT_EQ(at16(3, 0), 0);
  EXPECT_EQ(at16(4, 0), packed(colourAt(*sheet, 0, 12)));
}

TEST_F(Transforms, EmptyStretchesDrawNothing) {
  RefPtr<MemorySurface32> image = gradient(10, 10);
  canvas32->drawStretched(image.get(), 0, 0, 10, 10, 0, 0, 0, 10);
  canvas32->drawStretchedSmooth(image.get(), 0, 0, 10, 10, 0, 0, 10, 0);
  canvas32->drawStretched(image.get(), 0, 0, 10, 10, -30, 0, 20, 10);
  canvas16->drawStretched(image.get(), 0, 0, 10, 10, 0, 0, 0, 10);
  // This stretch has a proper size and still writes nothing: the 16-bit canvas draws no smooth
  // stretches, whereas a smooth rotation there falls back to nearest samples.
  canvas16->drawStretchedSmooth(image.get(), 0, 0, 10, 10, 0, 0, 10, 10);
  EXPECT_TRUE(untouched());
}

TEST_F(Transforms, PerPixelAlphaLeavesTransparentSamples) {
  RefPtr<MemorySurface32> image = makeMemorySurface32(2, 1);
  // White under alpha 0 would show at once if the colour were written without regard to alpha.
  image->pixelWords()[0] = 0x00FFFFFFu;
  image->pixelWords()[1] = 0x80FF0000u;
  canvas32->drawStretched(image.get(), 0, 0, 2, 1, 0, 0, 2, 1);
  canvas16->drawStretched(image.get(), 0, 0, 2, 1, 0, 0, 2, 1);
  EXPECT_EQ(at32(0, 0), 0u);
  EXPECT_EQ(at32(1, 0), 0x007E0000u);
  EXPECT_EQ(at16(0, 0), 0);
  // The half-covered red blends to 0x7E, or 126, and 126 >> 3 is 15.
  EXPECT_EQ(at16(1, 0), 15 << 11);
}

TEST_F(Transforms, FarSourcePositionsWrapWithoutOverflow) {
  // 3000 columns from the image origin, the fixed-point position passes 2^31
  // and wraps to a negative column, which is not drawn.
  RefPtr<MemorySurface32> wide = gradient(4000, 1);
  wide->hasAlpha = false;
  canvas32->drawRotatedScaled(wide.get(), 0.0, 1.0, -3000, 0, 0, 0);
  canvas16->drawRotatedScaled(wide.get(), 0.0, 1.0, -3000, 0, 0, 0);
  canvas32->drawStretched(wide.get(), 3000, 0, 40, 1, 0, 0, 40, 1);
  // This one pixel answers for both the rotation and the stretch, since each would have drawn its
  // column 3000 there.
  EXPECT_EQ(at32(0, 0), 0u);
  EXPECT_EQ(at16(0, 0), 0);
}

TEST_F(Transforms, SixteenBitImagesAreNotReadAsThirtyTwoBit) {
  RefPtr<MemorySurface16> narrow = makeMemorySurface16(8, 8);
  std::fill(narrow->pixelWords(), narrow->pixelWords() + 64, 0xFFFF);
  canvas32->drawImage(narrow.get(), 0, 0);
  canvas32->drawRotatedScaled(narrow.get(), 0.0, 1.0, 0, 0, 0, 0);
  canvas32->drawStretched(narrow.get(), 0, 0, 8, 8, 0, 0, 16, 16);
  EXPECT_TRUE(untouched());
  // The copy has to follow the check above, because it writes to target16.
  canvas16->copyImage(narrow.get(), 0, 0, 0, 0, 8, 8);
  EXPECT_EQ(at16(7, 7), 0xFFFF) << "a 16-bit image is its own display copy";
}

} // namespace
