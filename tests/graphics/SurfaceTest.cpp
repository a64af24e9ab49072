/*
 * Tests what lies beneath the canvases: pixel formats, conversion between 32 and 16 bits,
 * rectangles, memory and DirectDraw surfaces, cached display copies and single-channel views.
 * Small surfaces are filled with known words, converted or drawn on, and read back directly. The
 * DirectDraw tests also follow reference counts and lock state, so the wrappers must be gone
 * before the back buffer gets its last release. The display copy test depends on its order,
 * because each draw uses the copy and the changed flag left by the previous step.
 */
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas16.h"
#include "engine/graphics/Canvas32.h"
#include "engine/graphics/ChannelView.h"
#include "engine/graphics/PixelConversion.h"
#include "engine/graphics/SurfaceFactory.h"
#include "platform/MemoryDirectDrawSurface.h"

#include <gtest/gtest.h>

namespace {

// Losses and shifts are listed in the order alpha, red, green, blue.
struct MaskCase {
  int32_t a, r, g, b;
  int32_t losses[4];
  int32_t shifts[4];
};

TEST(PixelFormat, FromMasksDerivesLossesAndShifts) {
  const MaskCase cases[] = {
      {0, 0xF800, 0x07E0, 0x001F, {8, 3, 2, 3}, {0, 11, 5, 0}},
      {static_cast<int32_t>(0xFF000000u),
       0xFF0000,
       0xFF00,
       0xFF,
       {0, 0, 0, 0},
       {24, 16, 8, 0}},
  };
  for (const MaskCase &c : cases) {
    PixelFormat format;
    format.maskA = c.a;
    format.maskR = c.r;
    format.maskG = c.g;
    format.maskB = c.b;
    // Works in place from the four masks, so they must be set first. For red in 0xF800 five bits
    // remain, giving a loss of 8 - 5 = 3, and the lowest bit gives the shift 11. An empty mask
    // yields loss 8 and shift 0.
    PixelFormat::fromMasks(format);
    EXPECT_EQ(format.lossA, c.losses[0]);
    EXPECT_EQ(format.lossR, c.losses[1]);
    EXPECT_EQ(format.lossG, c.losses[2]);
    EXPECT_EQ(format.lossB, c.losses[3]);
    EXPECT_EQ(format.shiftA, c.shifts[0]);
    EXPECT_EQ(format.shiftR, c.shifts[1]);
    EXPECT_EQ(format.shiftG, c.shifts[2]);
    EXPECT_EQ(format.shiftB, c.shifts[3]);
  }
  // The low bits are cut off: 0xFF >> 3 = 31, 0x80 >> 2 = 32 and 0x40 >> 3 = 8. Without an alpha
  // mask the alpha byte disappears.
  EXPECT_EQ(PixelFormat::pack(PixelFormat::rgb565(), 0xFFFF8040u),
            (31u << 11) | (32u << 5) | 8u);
}

TEST(SurfaceConversion, TruncatesTo565AndKeepsAlphaBytes) {
  RefPtr<MemorySurface32> image = makeMemorySurface32(2, 1);
  image->pixelWords()[0] = 0x80FF8040u;
  image->pixelWords()[1] = 0x01070301u;
  RefPtr<MemorySurface16> copy = convertToSurface16(image.get());
  EXPECT_EQ(copy->pixelWords()[0], (31 << 11) | (32 << 5) | 8);
  EXPECT_EQ(copy->getAlphaBytes()[0], 0x80);
  // Red 7, green 3 and blue 1 are the largest or near-largest values that still truncate to 0;
  // rounding would make red 1.
  EXPECT_EQ(copy->pixelWords()[1], 0);
  EXPECT_EQ(copy->getAlphaBytes()[1], 0x01);
}

TEST(SurfaceConversion, ChannelMapTakesAlphaForUnknownChannels) {
  RefPtr<MemorySurface32> image = makeMemorySurface32(1, 1);
  image->pixelWords()[0] = 0x11223344u;
  const std::pair<int32_t, uint8_t> cases[] = {
      {0, 0x11}, {1, 0x22}, {2, 0x33}, {3, 0x44}, {4, 0x11}, {-1, 0x11}};
  for (auto [channel, expected] : cases) {
    RefPtr<ChannelMap> map = makeChannelMap(image.get(), channel);
    EXPECT_EQ(map->data()[0], expected) << "channel " << channel;
  }
}

TEST(Rect, IntersectionMayComeOutNegative) {
  Rect result = intersectRect(Rect{0, 0, 10, 10}, Rect{20, 20, 5, 5});
  // The left edge is 20 and the right edge 10, which gives the width -10. Callers have to test for
  // emptiness before using the size.
  EXPECT_EQ(result, (Rect{20, 20, -10, -10}));
  EXPECT_TRUE(result.isEmpty());
  EXPECT_EQ(intersectRect(Rect{0, 0, 10, 10}, Rect{5, -5, 10, 10}),
            (Rect{5, 0, 5, 5}));
}

TEST(MemorySurfaces, StartClearedWithTheirLayout) {
  RefPtr<MemorySurface32> wide = makeMemorySurface32(3, 2);
  RefPtr<MemorySurface16> narrow = makeMemorySurface16(3, 2);
  EXPECT_EQ(wide->getPitch(), 12);
  EXPECT_EQ(narrow->getPitch(), 6);
  // The index counts pixels rather than bytes, 1 * 3 + 2 = 5, and so is the same for both depths.
  EXPECT_EQ(wide->pixelIndex(2, 1), 5);
  EXPECT_EQ(narrow->pixelIndex(2, 1), 5);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(wide->pixelWords()[i], 0u);
    EXPECT_EQ(narrow->pixelWords()[i], 0u);
    EXPECT_EQ(narrow->getAlphaBytes()[i], 0u);
  }
  EXPECT_TRUE(isKindOf(RefPtr<Canvas>(wide->createCanvas()).get(),
                       &Canvas32::typeRecord));
  EXPECT_TRUE(isKindOf(RefPtr<Canvas>(narrow->createCanvas()).get(),
                       &Canvas16::typeRecord));
  // The 16-bit surface offers no channel view, so callers must expect null.
  EXPECT_EQ(narrow->createChannelView(0), nullptr);
  RefPtr<MemorySurface32> copy = cloneSurface32(wide.get());
  EXPECT_EQ(copy->getWidth(), 3);
}

// A presentation surface that cannot describe itself.
class BrokenSurface : public IDirectDrawSurface7 {
public:
  uint32_t AddRef() override { return ++references; }
  // Counts without deleting, because the test keeps this object on the stack.
  uint32_t Release() override { return --references; }
  HRESULT GetSurfaceDesc(DDSURFACEDESC2 *) override { return DDERR_GENERIC; }
  HRESULT Lock(DDSURFACEDESC2 *) override { return DDERR_GENERIC; }
  HRESULT Unlock() override { return DDERR_GENERIC; }
  // Starts at 1 for the test itself; a failed wrap must bring the count back to this value.
  uint32_t references = 1;
};

TEST(DirectDrawSurfaces, WrapTheBackBufferAndHoldOneReference) {
  auto *backBuffer = new MemoryDirectDrawSurface(8, 4, 32);
  {
    // The wrapper adds its own reference to the one from creation, so the AddRef below returns 3.
    RefPtr<DirectDrawSurface32> surface = makeDirectDrawSurface32(backBuffer);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->getWidth(), 8);
    EXPECT_EQ(surface->getHeight(), 4);
    EXPECT_EQ(surface->getPitch(), 32);
    EXPECT_EQ(backBuffer->AddRef(), 3u);
    backBuffer->Release();

    RefPtr<Canvas> canvas = surface->createCanvas();
    canvas->setColor(Color(0x123456));
    canvas->fillRect(1, 1, 2, 1);
    // The fill takes the lock and gives it back itself, so other users of the buffer are not
    // blocked.
    EXPECT_FALSE(backBuffer->isLocked());
    const auto *words =
        reinterpret_cast<const uint32_t *>(backBuffer->pixels());
    // A row has 8 words, so this is pixel (1, 1). The fill is two pixels wide and ends before word
    // 8 + 3.
    EXPECT_EQ(words[8 + 1], 0x00123456u);
    EXPECT_EQ(words[8 + 3], 0u);

    // While another user holds the lock the canvas draws nothing rather than
    // writing through the address of an earlier lock.
    DDSURFACEDESC2 held;
    backBuffer->Lock(&held);
    canvas->fillRect(0, 0, 8, 4);
    EXPECT_TRUE(backBuffer->isLocked()) << "another holder's lock stays";
    EXPECT_FALSE(surface->lock());
    EXPECT_EQ(surface->getPixels(), nullptr);
    backBuffer->Unlock();
    // The surface holds no lock of its own at this point, so there is nothing to give back.
    EXPECT_FALSE(surface->unlock());
    EXPECT_EQ(words[0], 0u);
    EXPECT_TRUE(surface->lock());
    EXPECT_EQ(surface->getPixels(), backBuffer->pixels());
    EXPECT_TRUE(surface->unlock());
  }
  // The inner block has ended and released the references of surface and canvas, so the creator's
  // is the last one.
  EXPECT_EQ(backBuffer->Release(), 0u);
}

TEST(DirectDrawSurfaces, SixteenBitsHasNoAlphaBytesAndFailuresGiveNull) {
  auto *backBuffer = new MemoryDirectDrawSurface(4, 2, 16);
  {
    RefPtr<DirectDrawSurface16> surface = makeDirectDrawSurface16(backBuffer);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->getPitch(), 8);
    EXPECT_EQ(surface->getAlphaBytes(), nullptr);
    RefPtr<Canvas> canvas = surface->createCanvas();
    // There are no alpha bytes to write to, so the call must pass without touching memory.
    canvas->fillChannelRect(0, 9, 0, 0, 4, 2);
    canvas->setColor(Color(0xFF0000));
    canvas->drawPixel(3, 1);
    // Pixel (3, 1) is word 1 * 4 + 3 = 7, and pure red fills the upper five bits.
    EXPECT_EQ(reinterpret_cast<const uint16_t *>(backBuffer->pixels())[7],
              0xF800);
  }
  backBuffer->Release();

  BrokenSurface broken;
  EXPECT_EQ(makeDirectDrawSurface32(&broken), nullptr);
  EXPECT_EQ(makeDirectDrawSurface16(&broken), nullptr);
  // Both failed attempts must leave no reference behind.
  EXPECT_EQ(broken.references, 1u);
}

TEST(DisplayCopy, SixteenBitCanvasConvertsOnceAndAgainAfterAChange) {
  RefPtr<MemorySurface32> image = makeMemorySurface32(2, 1);
  image->pixelWords()[0] = 0xFFFF0000u;
  image->pixelWords()[1] = 0xFFFF0000u;
  RefPtr<MemorySurface16> target = makeMemorySurface16(2, 1);
  RefPtr<Canvas> canvas = target->createCanvas();

  canvas->drawImage(image.get(), 0, 0);
  Surface *copy = image->getDisplayCopy();
  ASSERT_NE(copy, image.get());
  EXPECT_TRUE(isKindOf(copy, &MemorySurface16::typeRecord));
  EXPECT_EQ(target->pixelWords()[0], 0xF800);

  // Writing words directly does not set the changed flag, so the next draw still shows the old red
  // copy.
  image->pixelWords()[0] = 0xFF0000FFu;
  canvas->drawImage(image.get(), 0, 0);
  EXPECT_EQ(image->getDisplayCopy(), copy);
  EXPECT_EQ(target->pixelWords()[0], 0xF800)
      << "unchanged image is not converted";

  // The flag triggers a new conversion, which refills the existing copy and then clears the flag.
  image->changed = true;
  canvas->drawImage(image.get(), 0, 0);
  EXPECT_EQ(image->getDisplayCopy(), copy);
  EXPECT_FALSE(image->changed);
  EXPECT_EQ(target->pixelWords()[0], 0x001F);

  RefPtr<MemorySurface32> wideTarget = makeMemorySurface32(2, 1);
  RefPtr<Canvas> wideCanvas = wideTarget->createCanvas();
  image->changed = true;
  // A 32-bit canvas can draw the image itself, so the 16-bit copy is replaced by the image and the
  // flag is cleared.
  wideCanvas->prepareImage(image.get());
  EXPECT_EQ(image->getDisplayCopy(), image.get());
  EXPECT_FALSE(image->changed);
}

TEST(ChannelView, ReadsAndWritesOneChannel) {
  RefPtr<MemorySurface32> surface = makeMemorySurface32(2, 2);
  surface->pixelWords()[3] = 0x11223344u;
  RefPtr<ChannelView> red = surface->createChannelView(1);
  RefPtr<ChannelView> unknown = surface->createChannelView(7);
  EXPECT_EQ(red->getValue(1, 1), 0x22);
  EXPECT_EQ(unknown->getValue(1, 1), 0);
  // Reading an unknown channel gives 0 and writing a single value does nothing, unlike the fills
  // below.
  unknown->setValue(1, 1, 0x99);
  EXPECT_EQ(surface->pixelWords()[3], 0x11223344u);
  red->setValue(1, 1, 0x1AB);
  // Only the low byte 0xAB of the value is stored.
  EXPECT_EQ(surface->pixelWords()[3], 0x11AB3344u);

  // The fills take an unknown channel as blue.
  unknown->fillRect(1, 0, 5, 1, 0x77);
  // The fill starts at column 1, and its width of 5 is cut at the end of the two-pixel row.
  EXPECT_EQ(surface->pixelWords()[0], 0u);
  EXPECT_EQ(surface->pixelWords()[1], 0x00000077u);

  RefPtr<ChannelView> other = surface->createChannelView(1);
  red->maxRect(*other, 0, 0, 0, 0, 2, 2);
  // The red channel is compared with itself, so the maximum changes nothing.
  EXPECT_EQ(surface->pixelWords()[3], 0x11AB3344u);
  RefPtr<ChannelView> alpha = surface->createChannelView(0);
  alpha->maxAll(*red, 0, 0);
  // Alpha 0x11 is raised to the red value 0xAB of the same pixel; the other bytes stay.
  EXPECT_EQ(surface->pixelWords()[3], 0xABAB3344u);
  alpha->fill(0x05);
  EXPECT_EQ(surface->pixelWords()[0], 0x05000000u);
}

} // namespace
