/*
 * Checks the drawing primitives of a 32-bit canvas: pixels, lines, rectangles, spans, channel
 * writes, clipping, smooth lines and text. The fixture gives each test a cleared 64 by 16 surface
 * and a canvas on it, and the tests look at single words or at the set of pixels that became
 * non-zero. Colour, alpha, clip and origin persist in the canvas between calls, so the order of
 * statements within a test matters.
 */
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/SurfaceFactory.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

class CanvasPrimitives : public ::testing::Test {
protected:
  // The canvas is created from the surface, so the surface must stay declared before it.
  CanvasPrimitives()
      : surface(makeMemorySurface32(64, 16)), canvas(surface->createCanvas()) {}

  // Returns a reference, so tests can also preset a word. The factor 64 is the row length in
  // words.
  uint32_t &pixel(int32_t x, int32_t y) {
    return surface->pixelWords()[y * 64 + x];
  }

  // Relies on the surface starting at zero: a pixel counts as changed when its word is non-zero,
  // so black written over a cleared pixel would not show up.
  std::set<std::pair<int32_t, int32_t>> changedPixels() const {
    std::set<std::pair<int32_t, int32_t>> changed;
    for (int32_t y = 0; y < 16; ++y) {
      for (int32_t x = 0; x < 64; ++x) {
        if (surface->pixelWords()[y * 64 + x] != 0) {
          changed.insert({x, y});
        }
      }
    }
    return changed;
  }

  RefPtr<MemorySurface32> surface;
  RefPtr<Canvas> canvas;
};

TEST_F(CanvasPrimitives, PixelBlendKeepsTheTargetAlphaAndRoundsDown) {
  pixel(1, 1) = 0x40000000u;
  canvas->setAlpha(128);
  canvas->setColor(Color(0xFF0000));
  canvas->drawPixel(1, 1);
  EXPECT_EQ(pixel(1, 1), 0x407F0000u);

  pixel(2, 1) = 0x00FF0000u;
  canvas->setColor(Color(0x000000));
  canvas->drawPixel(2, 1);
  // The change of -127.5 is rounded down to -128, which leaves 127 (0x7F).
  EXPECT_EQ(pixel(2, 1), 0x007F0000u);

  canvas->setAlpha(255);
  canvas->setColor(Color(0xFF123456));
  canvas->drawPixel(1, 1);
  EXPECT_EQ(pixel(1, 1), 0x40123456u) << "a write keeps the alpha byte";
}

TEST_F(CanvasPrimitives, AlphaIsClamped) {
  const std::pair<int32_t, int32_t> cases[] = {
      {-5, 0}, {0, 0}, {7, 7}, {255, 255}, {300, 255}};
  for (auto [given, stored] : cases) {
    canvas->setAlpha(given);
    EXPECT_EQ(canvas->getAlpha(), stored) << given;
  }
}

TEST_F(CanvasPrimitives, LinesAreBresenhamAndDroppedWholeWhenAnEndIsOutside) {
  canvas->setColor(Color(0xFFFFFF));
  canvas->drawLine(0, 0, 3, 1);
  std::set<std::pair<int32_t, int32_t>> expected{
      {0, 0}, {1, 0}, {2, 1}, {3, 1}};
  EXPECT_EQ(changedPixels(), expected);

  canvas->setClip(0, 0, 40, 16);
  // The end at column 50 lies outside the clip, and the line is dropped rather than shortened to
  // column 39.
  canvas->drawLine(5, 5, 50, 5);
  // Column 40 is already outside a clip of width 40, so this line is dropped too.
  canvas->drawLine(PointF{5.0f, 6.0f}, PointF{40.0f, 6.0f});
  EXPECT_EQ(changedPixels(), expected);

  // 9.5 and 10.5 both round to 10, so the line shrinks to the single pixel (10, 10).
  canvas->drawLine(PointF{9.5f, 9.5f}, PointF{10.5f, 9.5f});
  expected.insert({10, 10});
  EXPECT_EQ(changedPixels(), expected) << "both ends round half to even";
}

TEST_F(CanvasPrimitives, RectangleEdgeCasesDrawRowsTwice) {
  canvas->setColor(Color(0xFF0000));
  canvas->setAlpha(128);
  // With height 1 the top and bottom rows coincide and blend twice: 0 becomes 127, then 127 + 128
  // * 128 / 256 = 191 (0xBF).
  canvas->drawRect(0, 0, 3, 1);
  EXPECT_EQ(pixel(0, 0), 0x00BF0000u) << "127 then 127 + 64";
  // With width 1 both side columns fall on column 10, but they cover rows 1 and 2 only, so the end
  // rows are blended once.
  canvas->drawRect(10, 0, 1, 4);
  EXPECT_EQ(pixel(10, 0), 0x007F0000u) << "corners belong to the rows only";
  EXPECT_EQ(pixel(10, 1), 0x00BF0000u) << "both side columns are the same";
  EXPECT_EQ(pixel(10, 3), 0x007F0000u);

  canvas->setAlpha(255);
  canvas->drawRect(20, 0, 4, 4);
  EXPECT_NE(pixel(23, 2), 0u);
  EXPECT_EQ(pixel(21, 1), 0u);
}

TEST_F(CanvasPrimitives, SpanOnlyAtFullAlphaWithTheFirstPixelsAlpha) {
  pixel(3, 2) = 0x7F000000u;
  canvas->setColor(Color(0x00FF00));
  canvas->setAlpha(254);
  // Alpha 254 is not enough: a span is written at 255 or not at all.
  canvas->drawSpan(3, 8, 2);
  EXPECT_EQ(pixel(4, 2), 0u);
  canvas->setAlpha(255);
  canvas->drawSpan(3, 8, 2);
  // The alpha byte 0x7F of the first pixel is repeated along the span. Columns 3 to 7 are written;
  // the end column 8 is excluded.
  EXPECT_EQ(pixel(3, 2), 0x7F00FF00u);
  EXPECT_EQ(pixel(7, 2), 0x7F00FF00u);
  EXPECT_EQ(pixel(8, 2), 0u);
  canvas->drawSpan(60, 64, 2);
  EXPECT_EQ(pixel(63, 2), 0u) << "the end must lie inside the clip";
}

TEST_F(CanvasPrimitives, ChannelWritesIgnoreAlphaAndTakeOtherNumbersAsBlue) {
  canvas->setAlpha(0);
  // Only the low byte 0xAB of the value is stored.
  canvas->setChannelPixel(0, 0x1AB, 1, 1);
  canvas->setChannelPixel(9, 0x44, 1, 1);
  EXPECT_EQ(pixel(1, 1), 0xAB000044u);
  canvas->fillChannel(1, 0x22, 62, 15);
  EXPECT_EQ(pixel(62, 15), 0x00220000u);
  EXPECT_EQ(pixel(63, 15), 0x00220000u);
  EXPECT_EQ(pixel(61, 15), 0u);
  // Both ends belong to the line, so column 2 is written as well.
  canvas->setChannelLine(2, 0x33, 0, 3, 2, 3);
  EXPECT_EQ(pixel(2, 3), 0x00003300u);
}

TEST_F(CanvasPrimitives, ClipIsInSurfaceCoordinatesAndOriginMovesDrawing) {
  canvas->translate(10, 10);
  canvas->intersectClip(0, 0, 12, 12);
  // The clip ignores the origin of (10, 10). The fill then starts at pixel (10, 10) and keeps just
  // the two columns and rows below 12.
  EXPECT_EQ(canvas->getClip(), (Rect{0, 0, 12, 12}));
  canvas->setColor(Color(0x010101));
  canvas->fillRect(0, 0, 5, 5);
  std::set<std::pair<int32_t, int32_t>> expected{
      {10, 10}, {11, 10}, {10, 11}, {11, 11}};
  EXPECT_EQ(changedPixels(), expected);
  canvas->translate(-10, -10);
  EXPECT_EQ(canvas->getOriginX(), 0);
  canvas->setClip(Rect{-5, -5, 100, 100});
  EXPECT_EQ(canvas->getClip(), (Rect{0, 0, 64, 16}));
}

TEST_F(CanvasPrimitives, BlitClippingTrimsSourceAndTarget) {
  RefPtr<MemorySurface32> wide = makeMemorySurface32(100, 1);
  for (int32_t x = 0; x < 100; ++x) {
    wide->pixelWords()[x] = 0xFF000000u | static_cast<uint32_t>(x);
  }
  // Clipping 30 columns on the left moves the source start to 30, so target column 63 receives
  // source column 93.
  canvas->copyImage(wide.get(), -30, 0, 0, 0, 100, 1);
  EXPECT_EQ(pixel(0, 0), 0xFF00001Eu) << "sx moved to 30";
  EXPECT_EQ(pixel(63, 0), 0xFF00001Eu + 63);
  canvas->copyImage(wide.get(), 64, 1, 0, 0, 100, 1);
  // From source column 95 only five pixels remain, so columns 0 to 4 are written and column 4 gets
  // 99 (0x63).
  canvas->copyImage(wide.get(), 0, 1, 95, 0, 100, 1);
  EXPECT_EQ(pixel(4, 1), 0xFF000063u);
  EXPECT_EQ(pixel(5, 1), 0u) << "the source width ends the row";
  canvas->copyImage(wide.get(), 0, 2, 100, 0, 5, 1);
  canvas->copyImage(wide.get(), 0, 2, -200, 0, 100, 1);
  EXPECT_EQ(pixel(0, 2), 0u);
}

TEST_F(CanvasPrimitives, SmoothLinesNeverTouchColumnZeroOrZeroLength) {
  canvas->setColor(Color(0xFFFFFF));
  canvas->drawSmoothLine(0.2f, 2.0f, 0.2f, 9.0f);
  canvas->drawSmoothLine(5.0f, 5.0f, 5.0f, 5.0f);
  EXPECT_TRUE(changedPixels().empty());

  canvas->drawSmoothLine(1.0f, 4.0f, 21.0f, 4.0f);
  // 255 * 255 / 256 gives 254 (0xFE), so even full coverage stays one below white.
  EXPECT_EQ(pixel(1, 4), 0x00FEFEFEu) << "full weight blends at 255";
  EXPECT_EQ(pixel(21, 4), 0x00FEFEFEu);
  EXPECT_EQ(pixel(11, 5), 0u);

  // At column 7 the line runs at height 8.25, so its weight is shared between rows 8 and 9.
  canvas->drawSmoothLine(PointF{2.0f, 8.0f}, PointF{12.0f, 8.5f});
  EXPECT_NE(pixel(7, 8), 0u);
  EXPECT_NE(pixel(7, 9), 0u);
}

// Keeps the arguments of the latest call, so a test can see what the canvas passes on.
class RecordingFont : public CanvasFont {
public:
  void drawText(Canvas *canvas, const std::u16string &text, int32_t x,
                int32_t y) override {
    drawnOn = canvas;
    drawnText = text;
    drawnX = x;
    drawnY = y;
  }
  Canvas *drawnOn = nullptr;
  std::u16string drawnText;
  int32_t drawnX = 0;
  int32_t drawnY = 0;
};

TEST_F(CanvasPrimitives, TextGoesToTheFontWithoutTheOrigin) {
  // Without a font the call must simply do nothing.
  canvas->drawText(u"no font", 1, 2);
  RefPtr<RecordingFont> font = new RecordingFont();
  canvas->setFont(font.get());
  // One reference belongs to the test and one to the canvas, which gives its own back when it is
  // destroyed below.
  EXPECT_EQ(font->referenceCount(), 2);
  canvas->translate(5, 5);
  canvas->drawText(u"Hi", 3, 4);
  EXPECT_EQ(font->drawnOn, canvas.get());
  EXPECT_EQ(font->drawnText, u"Hi");
  // The origin of (5, 5) is not added; the font receives the caller's coordinates.
  EXPECT_EQ(font->drawnX, 3);
  EXPECT_EQ(font->drawnY, 4);
  canvas = nullptr;
  EXPECT_EQ(font->referenceCount(), 1);
}

} // namespace
