/*
 * Tests a star sprite that starts from random draws, drifts, twinkles and removes itself when its
 * time is up. The fixture supplies the star's picture and the shared random generator, and seeding
 * replaces that generator so that the next star gets a known series of draws. Some tests replay
 * the series on a separate generator to predict the start values, others call update by hand and
 * follow the numbers. The last ones hang the star in a small scene and run its walks until the
 * star has left.
 */
#include "game/day/StarEffect.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/graphics/RenderTask.h"
#include "engine/graphics/SurfaceFactory.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

constexpr int32_t X0 = 100;
constexpr int32_t Y0 = 200;
constexpr int32_t WIDTH = 50;
constexpr int32_t HEIGHT = 30;
constexpr int32_t STAR_SIZE = 15;
constexpr uint32_t STAR_PIXEL = 0xFFFFEE88;

// The draws of a star made right after seeding with `seed`, replayed on a
// generator of its own.
struct StartDraws {
  // The generator here must yield the same series as the shared one created with this seed, since
  // the tests compare the star with these values.
  explicit StartDraws(uint32_t seed) {
    Random replay(seed, 0);
    for (uint32_t &d : draws) {
      d = static_cast<uint32_t>(replay.next(32));
    }
  }
  uint32_t draws[6];
};

class StarEffectTest : public ::testing::Test {
protected:
  // The picture has to be registered before a star is made, because the constructor looks it up.
  // The seed gives every test a generator even if it sets none itself.
  void SetUp() override {
    resources = std::make_unique<gui_test::ResourceScope>();
    resources->add(
        "SECTION_LUNCHROOMDEFAULT", "STARSTAR",
        gui_test::filledSurface(STAR_SIZE, STAR_SIZE, STAR_PIXEL).get());
    seed(1);
  }
  void TearDown() override {
    Random::releaseInstance();
    resources.reset();
  }
  // Releases the old generator first, so the new series starts at its first draw.
  static void seed(uint32_t value) {
    Random::releaseInstance();
    Random::create(value);
  }
  std::unique_ptr<gui_test::ResourceScope> resources;
};

TEST_F(StarEffectTest, SeededStartTakesSixDrawsInOrder) {
  for (uint32_t s = 1; s <= 200; ++s) {
    seed(s);
    RefPtr<StarEffect> star(new StarEffect(X0, Y0, WIDTH, HEIGHT, false));
    const StartDraws start(s);
    const uint32_t *d = start.draws;
    // The fifth draw places the star and also picks its direction: right of the middle it drifts
    // right, otherwise left. If d[0] % 40 is 5, the drift is |5 - 20| * 0.1 = 1.5; an offset of 30
    // gives +1.5, while 25, exactly half the width, gives -1.5.
    const int32_t offsetX = static_cast<int32_t>(d[4] % WIDTH);
    const float drift = std::fabs(
        static_cast<float>(static_cast<int32_t>(d[0] % 40) - 20) * 0.1f);
    ASSERT_FLOAT_EQ(star->velX, offsetX > WIDTH / 2 ? drift : -drift) << s;
    // Zero or negative, so a star starts level or upwards, at no more than 2.9.
    ASSERT_FLOAT_EQ(star->velY, -static_cast<float>(d[1] % 30) * 0.1f) << s;
    ASSERT_EQ(star->lifetime, static_cast<int32_t>(d[2] % 2000) + 500) << s;
    ASSERT_FLOAT_EQ(star->starAlpha, static_cast<float>(d[3] % 255)) << s;
    ASSERT_FLOAT_EQ(star->posX, static_cast<float>(X0 + offsetX)) << s;
    ASSERT_FLOAT_EQ(star->posY, static_cast<float>(Y0 + d[5] % HEIGHT)) << s;
    ASSERT_FALSE(star->rising);
    ASSERT_FLOAT_EQ(star->gravityScale, 1.0f);
  }
  RefPtr<StarEffect> star(new StarEffect(X0, Y0, WIDTH, HEIGHT, false));
  // The float position is not yet passed on to the sprite; the first update does that.
  EXPECT_EQ(star->getX(), 0);
  EXPECT_EQ(star->getY(), 0);
  ASSERT_NE(star->getImage(), nullptr);
  EXPECT_EQ(star->getWidth(), STAR_SIZE);
  EXPECT_EQ(star->getHeight(), STAR_SIZE);
  // The star has no type record of its own and reports itself as a plain sprite.
  EXPECT_EQ(star->getTypeRecord(), &Sprite::typeRecord);
}

TEST_F(StarEffectTest, AlphaBelowSixtyStartsAtSixtyAndRises) {
  uint32_t s = 1;
  // Looks for a seed whose fourth draw gives a low alpha, as 60 of the 255 remainders do.
  while (StartDraws(s).draws[3] % 255 >= 60) {
    ++s;
  }
  seed(s);
  RefPtr<StarEffect> star(new StarEffect(X0, Y0, WIDTH, HEIGHT, false));
  ASSERT_LT(star->starAlpha, 60.0f);
  // 16 ms is 0.8 ticks, 16 steps of alpha.
  const int32_t alphas[] = {60, 76, 92, 108};
  // The first update only lifts the alpha to 60 and turns it upwards; the steps of 16 begin with
  // the second.
  for (int32_t alpha : alphas) {
    star->update(16);
    EXPECT_EQ(star->getAlpha(), alpha);
    EXPECT_TRUE(star->rising);
  }
}

TEST_F(StarEffectTest, AlphaSwingsBetweenSixtyAndFullAtAThousandPerSecond) {
  RefPtr<StarEffect> star(new StarEffect(X0, Y0, WIDTH, HEIGHT, false));
  // The six frames take 600 ms, which could outlast a star with the shortest lifetime of 500.
  star->lifetime = 10000;
  star->starAlpha = 200.0f;
  // Each frame moves the alpha by 100. It falls from 200 to 100, would reach 0 but stops at 60 and
  // turns, rises to 160, stops at 255 instead of 260, and falls again to 155 and 60.
  const int32_t alphas[] = {100, 60, 160, 255, 155, 60};
  for (int32_t alpha : alphas) {
    star->update(100);
    EXPECT_EQ(star->getAlpha(), alpha);
  }
}

TEST_F(StarEffectTest, AHundredMillisecondFrameIsFiveTicks) {
  for (bool small : {false, true}) {
    SCOPED_TRACE(small ? "small" : "large");
    seed(5);
    RefPtr<StarEffect> star(new StarEffect(X0, Y0, WIDTH, HEIGHT, small));
    const float x = star->posX;
    const float y = star->posY;
    const float vx = star->velX;
    const float vy = star->velY;
    star->update(100);
    // The move uses the speed from before this frame's gravity, so gravity shows in the position
    // only from the next update on.
    EXPECT_FLOAT_EQ(star->posX, x + 5.0f * vx);
    EXPECT_FLOAT_EQ(star->posY, y + 5.0f * vy);
    EXPECT_FLOAT_EQ(star->velX, vx);
    // Gravity adds 0.05 per tick, 0.25 in five ticks, and a small star takes a quarter of it.
    EXPECT_NEAR(star->velY, vy + (small ? 0.0625f : 0.25f), 1e-6f);
    EXPECT_EQ(star->getX(), static_cast<int32_t>(star->posX));
    EXPECT_EQ(star->getY(), static_cast<int32_t>(star->posY));
  }
}

TEST_F(StarEffectTest, EmptyRectanglePutsEveryStarAtItsCornerDriftingLeft) {
  for (uint32_t s = 1; s <= 100; ++s) {
    seed(s);
    RefPtr<StarEffect> star(new StarEffect(X0, Y0, 0, 0, false));
    ASSERT_FLOAT_EQ(star->posX, static_cast<float>(X0)) << s;
    ASSERT_FLOAT_EQ(star->posY, static_cast<float>(Y0)) << s;
    // An offset of 0 is not greater than half of 0, so the direction is left. The drift itself can
    // be 0, hence no strict comparison.
    ASSERT_LE(star->velX, 0.0f) << s;
  }
}

TEST_F(StarEffectTest, SmallStarIsAQuarterAsFastAndLivesHalfAsLong) {
  for (uint32_t s = 1; s <= 50; ++s) {
    seed(s);
    RefPtr<StarEffect> large(new StarEffect(X0, Y0, WIDTH, HEIGHT, false));
    // Seeding again gives both stars the same draws, so they differ only by the scaling. The
    // lifetime is halved in whole numbers, 501 to 250.
    seed(s);
    RefPtr<StarEffect> small(new StarEffect(X0, Y0, WIDTH, HEIGHT, true));
    ASSERT_FLOAT_EQ(small->velX, large->velX * 0.25f) << s;
    ASSERT_FLOAT_EQ(small->velY, large->velY * 0.25f) << s;
    ASSERT_FLOAT_EQ(small->gravityScale, 0.25f);
    ASSERT_EQ(small->lifetime, large->lifetime / 2) << s;
    ASSERT_FLOAT_EQ(small->posX, large->posX);
    ASSERT_FLOAT_EQ(small->posY, large->posY);
  }
}

// Hung under a root and run through the scene's walks until it goes.
struct StarScene {
  RefPtr<GameNode> root = new GameNode;
  RefPtr<MemorySurface32> surface = makeMemorySurface32(320, 320);
  RefPtr<Canvas> canvas = surface->createCanvas();

  // Returns the number of the frame in which the star left, counted from 1, or -1 if it outlasts
  // the limit. Update, drawing and removal run in this order, so a star that ends in an update is
  // gone in the same frame. The root must hold nothing else.
  int32_t framesUntilGone(StarEffect *star, int32_t frame, int32_t limit) {
    GameNode::appendChild(root.get(), star);
    for (int32_t i = 1; i <= limit; ++i) {
      ModifierUpdater(root.get()).update(static_cast<uint32_t>(frame));
      RenderTask::renderWalk(canvas.get(), root.get(), root.get());
      NodeRemover(root.get()).update(static_cast<uint32_t>(frame));
      if (root->getFirstChild() == nullptr) {
        return i;
      }
    }
    return -1;
  }
  // Relies on a new surface being all zero.
  bool drewSomething() const {
    for (int32_t i = 0; i < surface->getWidth() * surface->getHeight(); ++i) {
      if (surface->pixelWords()[i] != 0) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(StarEffectTest, RemovesItselfWhenItsLifetimeIsOver) {
  for (bool small : {false, true}) {
    SCOPED_TRACE(small ? "small" : "large");
    seed(11);
    RefPtr<StarEffect> star(new StarEffect(X0, Y0, WIDTH, HEIGHT, small));
    // Read before the run, which counts it down.
    const int32_t lifetime = star->lifetime;
    StarScene scene;
    const int32_t frames = scene.framesUntilGone(star.get(), 20, 200);
    // Rounded up to whole frames: 2499 ms takes 125 frames of 20 ms. The limit of 200 frames
    // covers 4000 ms, more than the longest lifetime.
    EXPECT_EQ(frames, (lifetime + 19) / 20);
    EXPECT_EQ(star->lifetime, 0);
    EXPECT_EQ(star->getParent(), nullptr);
    EXPECT_TRUE(scene.drewSomething());
  }
}

TEST_F(StarEffectTest, MissingImageDrawsNothingAndStillGoes) {
  resources.reset();
  RefPtr<StarEffect> star(new StarEffect(X0, Y0, WIDTH, HEIGHT, false));
  EXPECT_EQ(star->getImage(), nullptr);
  EXPECT_EQ(star->getWidth(), 0);
  EXPECT_EQ(star->getHeight(), 0);
  StarScene scene;
  EXPECT_GT(scene.framesUntilGone(star.get(), 20, 200), 0);
  EXPECT_FALSE(scene.drewSomething());
}

TEST(StarEffectWithoutGenerator, StartsFromZeroDraws) {
  Random::releaseInstance();
  RefPtr<StarEffect> star(new StarEffect(X0, Y0, WIDTH, HEIGHT, true));
  // With all draws 0 the offset is 0 and the lifetime is 500, halved for a small star.
  EXPECT_FLOAT_EQ(star->posX, static_cast<float>(X0));
  EXPECT_EQ(star->lifetime, 250);
}

} // namespace
