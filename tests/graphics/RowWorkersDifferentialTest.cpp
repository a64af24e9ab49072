/*
 * Compares the vectorised row routines with the scalar ones by drawing identical random scenes at
 * different instruction levels. Random pictures, masks, clips and alphas go through the public
 * canvas calls, and the target words must agree exactly. The active level is shared state outside
 * the canvas, so it is set before each drawing and put back to the best one at the end. The
 * generators have fixed seeds, so a reported trial number can be reproduced.
 */
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/graphics/rows/RowWorkers.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Alphas drawn so that transparent, opaque and translucent neighbours, and
// whole runs of each, all occur.
uint32_t randomAlpha(std::mt19937 &random) {
  switch (random() % 4) {
  case 0:
    return 0;
  case 1:
    return 255;
  case 2:
    // 254 is the closest value to opaque, so code that treats the two alike is likely to be
    // caught.
    return 254 + random() % 2;
  default:
    return random() % 256;
  }
}

// Scalar is left out because it is the reference. AVX2 is added only where it is the best level,
// since running it on a processor without it would fault.
std::vector<SimdLevel> simdLevels() {
  std::vector<SimdLevel> levels{SimdLevel::Sse2};
  if (bestSimdLevel() == SimdLevel::Avx2) {
    levels.push_back(SimdLevel::Avx2);
  }
  return levels;
}

// The image and the mask have the same size, so one trial can draw either of them at the same
// place.
struct Picture {
  RefPtr<MemorySurface32> image;
  RefPtr<ChannelMap> map;
};

Picture randomPicture(std::mt19937 &random, int32_t width, int32_t height) {
  Picture picture{makeMemorySurface32(width, height),
                  new ChannelMap(width, height)};
  // Half of the pictures draw a new alpha for each pixel; the others keep one for about eight
  // pixels, which produces uniform stretches.
  bool runs = random() % 2 == 0;
  uint32_t alpha = randomAlpha(random);
  for (int32_t i = 0; i < width * height; ++i) {
    if (!runs || random() % 8 == 0) {
      alpha = randomAlpha(random);
    }
    picture.image->pixelWords()[i] = alpha << 24 | (random() & 0xFFFFFF);
    // Drawn separately from the image alpha, so the mask follows no runs.
    picture.map->data()[i] = static_cast<uint8_t>(randomAlpha(random));
  }
  return picture;
}

// Fills the alpha byte as well, so a difference in how it is kept or blended is seen too.
void fillRandom(MemorySurface32 &surface, std::mt19937 &random) {
  for (int32_t i = 0; i < surface.getWidth() * surface.getHeight(); ++i) {
    surface.pixelWords()[i] = static_cast<uint32_t>(random());
  }
}

// This layout keeps alpha in a separate byte array, which is filled along with the colour words.
void fillRandom(MemorySurface16 &surface, std::mt19937 &random) {
  for (int32_t i = 0; i < surface.getWidth() * surface.getHeight(); ++i) {
    surface.pixelWords()[i] = static_cast<uint16_t>(random());
    surface.getAlphaBytes()[i] = static_cast<uint8_t>(random());
  }
}

// Both draw variants use the same canvas call; they differ in the alpha flag set on the image
// beforehand.
enum class Operation { Draw, Copy, Mask, DrawWithoutAlpha };

// Draws the same random blit with every instruction level and compares the
// targets with the scalar one, over widths 1 to 67 and clip offsets that
// start rows on odd pixels.
template <typename Target, typename Make>
void compareLevels(std::mt19937 &random, Make make) {
  constexpr int32_t TRIALS = 600;
  constexpr int32_t TARGET_SIZE = 80;
  const Operation operations[] = {Operation::Draw, Operation::Copy,
                                  Operation::Mask, Operation::DrawWithoutAlpha};
  for (int32_t trial = 0; trial < TRIALS; ++trial) {
    // Widths from 1 to 67 include rows shorter than one vector and rows that leave a remainder
    // after several.
    int32_t width = 1 + static_cast<int32_t>(random() % 67);
    int32_t height = 1 + static_cast<int32_t>(random() % 4);
    Picture picture = randomPicture(random, width, height);
    Operation operation = operations[random() % 4];
    picture.image->hasAlpha = operation != Operation::DrawWithoutAlpha;
    // A third of the trials use 255, where opaque pixels may be copied; the rest use 1 to 254.
    // Alpha 0 is left out because nothing would be drawn.
    int32_t alpha =
        random() % 3 == 0 ? 255 : 1 + static_cast<int32_t>(random() % 254);
    // The cast comes before the subtraction; in unsigned arithmetic the negative offsets would
    // wrap around. The range is -10 to 9.
    int32_t x = static_cast<int32_t>(random() % 20) - 10;
    int32_t y = static_cast<int32_t>(random() % 3) - 1;
    // The rectangle may extend past the target, which is 80 by 8; setting the clip cuts it to the
    // surface.
    Rect clip{static_cast<int32_t>(random() % 5), 0,
              TARGET_SIZE - static_cast<int32_t>(random() % 5), TARGET_SIZE};

    auto colour = static_cast<uint32_t>(random());
    // Drawn once per trial and reused for each level, so the drawings start from the same
    // background.
    uint32_t seed = random();
    auto drawWith = [&](SimdLevel level) {
      // Must come before the drawing, because the level set here decides which routines do the
      // work.
      setActiveSimdLevel(level);
      RefPtr<Target> target = make(TARGET_SIZE, 8);
      std::mt19937 sameStart(seed);
      fillRandom(*target, sameStart);
      RefPtr<Canvas> canvas = target->createCanvas();
      canvas->setClip(clip);
      canvas->setAlpha(alpha);
      canvas->setColor(Color(colour));
      switch (operation) {
      case Operation::Mask:
        canvas->drawMask(picture.map.get(), x, y);
        break;
      case Operation::Copy:
        canvas->copyImage(picture.image.get(), x, y, 0, 0, width, height);
        break;
      default:
        canvas->drawImage(picture.image.get(), x, y);
        break;
      }
      // The unary plus turns the element into a plain value, so decltype gives a type without a
      // reference. Sixteen-bit words are widened to int by it.
      return std::vector<decltype(+*target->pixelWords())>(
          target->pixelWords(), target->pixelWords() + TARGET_SIZE * 8);
    };
    auto reference = drawWith(SimdLevel::Scalar);
    for (SimdLevel level : simdLevels()) {
      // Stops at the first mismatch; the message carries the values needed to find the trial
      // again.
      ASSERT_EQ(drawWith(level), reference)
          << "trial " << trial << " width " << width << " x " << x << " alpha "
          << alpha << " operation " << static_cast<int>(operation) << " level "
          << static_cast<int>(level);
    }
  }
  setActiveSimdLevel(bestSimdLevel());
}

TEST(RowWorkersDifferential, ThirtyTwoBitSimdMatchesScalar) {
  std::mt19937 random(20261221);
  compareLevels<MemorySurface32>(random, [](int32_t w, int32_t h) {
    // Wrapped explicitly so that the callable returns the type the template stores.
    return RefPtr<MemorySurface32>(makeMemorySurface32(w, h));
  });
}

TEST(RowWorkersDifferential, SixteenBitSimdMatchesScalar) {
  std::mt19937 random(5650565);
  compareLevels<MemorySurface16>(random, [](int32_t w, int32_t h) {
    return RefPtr<MemorySurface16>(makeMemorySurface16(w, h));
  });
}

TEST(RowWorkersDifferential, NearestSampledTurnsMatchScalar) {
  std::mt19937 random(314159);
  for (int32_t trial = 0; trial < 200; ++trial) {
    int32_t width = 1 + static_cast<int32_t>(random() % 40);
    int32_t height = 1 + static_cast<int32_t>(random() % 40);
    Picture picture = randomPicture(random, width, height);
    picture.image->hasAlpha = random() % 3 != 0;
    int32_t alpha =
        random() % 3 == 0 ? 255 : 1 + static_cast<int32_t>(random() % 254);
    // The angle runs from 0 to 6.282 radians, just short of a full turn.
    double angle = static_cast<double>(random() % 6283) / 1000.0;
    // Scales from 0.3 to 2.299 cover shrinking as well as enlarging.
    double scale = 0.3 + static_cast<double>(random() % 2000) / 1000.0;
    int32_t x = static_cast<int32_t>(random() % 60) - 10;
    int32_t y = static_cast<int32_t>(random() % 60) - 10;
    bool stretch = random() % 2 == 0;
    auto drawWith = [&](SimdLevel level) {
      setActiveSimdLevel(level);
      RefPtr<MemorySurface32> target = makeMemorySurface32(64, 64);
      // The trial number is the seed, so both levels draw over the same noise.
      std::mt19937 sameStart(static_cast<uint32_t>(trial));
      fillRandom(*target, sameStart);
      RefPtr<Canvas> canvas = target->createCanvas();
      canvas->setAlpha(alpha);
      if (stretch) {
        // Adding 1 keeps the target size positive: a width of 1 at scale 0.3 truncates to 0 and
        // becomes 1.
        canvas->drawStretched(picture.image.get(), 0, 0, width, height, x, y,
                              static_cast<int32_t>(width * scale) + 1,
                              static_cast<int32_t>(height * scale) + 1);
      } else {
        canvas->drawRotatedScaled(picture.image.get(), angle, scale, x, y,
                                  width / 2, height / 2);
      }
      return std::vector<uint32_t>(target->pixelWords(),
                                   target->pixelWords() + 64 * 64);
    };
    auto reference = drawWith(SimdLevel::Scalar);
    ASSERT_EQ(drawWith(bestSimdLevel()), reference)
        << "trial " << trial << " angle " << angle << " scale " << scale;
  }
  setActiveSimdLevel(bestSimdLevel());
}

} // namespace
