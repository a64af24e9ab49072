/*
 * Checks the fish that swim in the two aquarium decorations: where they start, how they move and
 * turn, and which picture is drawn for them. The school is static state of Decoration that
 * outlives a single test, so the fixture puts it back to a known one before a test begins.
 * Movement is tested by calling swimFish directly with a chosen time step, sharing and drawing by
 * running whole stage frames. Tests that depend on chance seed the global Random, and those that
 * need exact draws repeat them on a generator of their own.
 */
#include "game/restaurant/Decoration.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/RenderTask.h"
#include "tests/day/EffectStage.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

using day_test::EFFECT_FRAME_MS;
using day_test::EffectStage;
using Fish = Decoration::Fish;

constexpr int32_t FISH_SIDE = 3;
// The channels of both colours are either full or zero, so pixel() gives them back exactly even
// when the canvas has rounded 0xFF down a little.
constexpr uint32_t FISH1_LEFT = 0xFF0000FFu;
constexpr uint32_t FISH1_RIGHT = 0xFF00FF00u;
constexpr int32_t TANK_X = 100;
constexpr int32_t TANK_Y = 150;
// One drawing of 100 ms moves a fish by a twentieth of its speed.
constexpr int32_t STEP_MS = 100;
constexpr uint32_t SEEDS = 40;

// A fish resting in the middle of the tank, out of the way of the others.
Fish restingFish() {
  Fish fish;
  // With the tank at TANK_X, TANK_Y this spot lands on screen at 86, 78, clear of the pixels
  // around 56, 75 that are read for fish 0.
  fish.x = 50.0f;
  fish.y = 8.0f;
  return fish;
}

class DecorationTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char *pictures[] = {"FISH2", "FISH2R", "FISH3", "FISH3R"};
    for (const char *name : pictures) {
      stage.resources.add(
          "SECTION_LUNCHROOMDEFAULT", name,
          gui_test::filledSurface(FISH_SIDE, FISH_SIDE, 0xFF101010).get());
    }
    stage.resources.add(
        "SECTION_LUNCHROOMDEFAULT", "FISH1",
        gui_test::filledSurface(FISH_SIDE, FISH_SIDE, FISH1_LEFT).get());
    stage.resources.add(
        "SECTION_LUNCHROOMDEFAULT", "FISH1R",
        gui_test::filledSurface(FISH_SIDE, FISH_SIDE, FISH1_RIGHT).get());
    for (const char *name : {"AQUARIUM", "AQUARIUM2"}) {
      stage.resources.add("SECTION_LUNCHROOMDEFAULT", name,
                          gui_test::filledSurface(1, 1, 0xFF202020).get());
    }
    placeSchool(restingFish());
  }

  // Runs before the fixture's members are destroyed, so the aquariums leave the tree while the
  // stage still exists.
  void TearDown() override { GameNode::releaseChildren(stage.root.get()); }

  // Fish 0 as given, the others resting; the school counts as placed.
  static void placeSchool(const Fish &first) {
    // While this flag is false the next swimFish places the school at random, which would
    // overwrite the positions set below.
    Decoration::schoolPlaced = true;
    Decoration::school().fill(restingFish());
    Decoration::school()[0] = first;
  }

  static Fish &firstFish() { return Decoration::school()[0]; }

  // Tests may drop the returned pointer: the parent's own reference keeps the aquarium alive and
  // drawn.
  RefPtr<Decoration> addAquarium(const char *name, int32_t x, int32_t y) {
    RefPtr<Decoration> aquarium(new Decoration(name));
    aquarium->setPositionAndDepth(x, y, 0);
    aquarium->setAnimation(0, 0, false);
    GameNode::appendChild(stage.root.get(), aquarium.get());
    return aquarium;
  }

  // The screen's colour there; the canvas may round a channel by a step.
  uint32_t pixel(int32_t x, int32_t y) const {
    const uint32_t word =
        stage.screen->pixelWords()[stage.screen->pixelIndex(x, y)];
    uint32_t rounded = 0xFF000000u;
    // Walks the three colour channels and leaves alpha at 0xFF. A channel of 0xF8 becomes 0xFF,
    // while 0x10 stays as it is.
    for (int shift = 0; shift < 24; shift += 8) {
      const uint32_t channel = (word >> shift) & 0xFFu;
      rounded |= (channel >= 0xF0u ? 0xFFu : channel) << shift;
    }
    return rounded;
  }

  EffectStage stage;
};

TEST_F(DecorationTest, OnlyTheTwoAquariumPicturesHaveFish) {
  struct PictureCase {
    const char *name;
    bool aquarium;
  };
  // The name must match exactly: a longer name with the same beginning and the same word in lower
  // case both count as plain decorations.
  const PictureCase cases[] = {{"AQUARIUM", true},
                               {"AQUARIUM2", true},
                               {"AQUARIUM3", false},
                               {"aquarium", false},
                               {"PLANT", false}};
  for (const PictureCase &picture : cases) {
    RefPtr<Decoration> decoration(new Decoration(picture.name));
    EXPECT_EQ(decoration->isAquarium, picture.aquarium) << picture.name;
    EXPECT_EQ(decoration->name, "OBJECT_DECORATION");
    EXPECT_FALSE(decoration->onClick());
    EXPECT_FALSE(decoration->isAppliance());
  }
}

TEST_F(DecorationTest, TheFirstDrawingPlacesTheSchoolAtRandom) {
  Decoration::schoolPlaced = false;
  Decoration::school().fill(Fish{});
  Random expected(day_test::EFFECT_SEED, 0);
  expected.setSeed(day_test::EFFECT_SEED, 0);
  RefPtr<Decoration> aquarium(new Decoration("AQUARIUM"));
  // Seeded after the aquarium is built, so the placement starts at the first number of the
  // sequence that expected repeats.
  Random::instance()->setSeed(day_test::EFFECT_SEED, 0);
  // A step of 0 ms places the fish without moving them, so x can be compared with the drawn number
  // itself.
  aquarium->swimFish(nullptr, 0);
  for (const Fish &fish : Decoration::school()) {
    // One draw per fish, in school order, taken modulo 95, so a start lies between 0 and 94.
    // Another draw between two fish would put the sequences out of step.
    EXPECT_EQ(fish.x, static_cast<float>(
                          static_cast<uint32_t>(expected.next(32)) % 95u));
  }
}

TEST_F(DecorationTest, ASideWallStopsTheFishOrTurnsItBack) {
  struct WallCase {
    const char *wall;
    float x;
    float vx;
    float wallX;
  };
  // A step of 100 ms carries the fish past the wall: 94.5 + 20 * 0.05 is 95.5, held at 95, and 0.5
  // - 1 is -0.5, held at 0.
  const WallCase cases[] = {{"right", 94.5f, 20.0f, 95.0f},
                            {"left", 0.5f, -20.0f, 0.0f}};
  RefPtr<Decoration> aquarium(new Decoration("AQUARIUM"));
  for (const WallCase &wall : cases) {
    SCOPED_TRACE(wall.wall);
    std::set<float> outcomes;
    // Whether the fish stops or turns is drawn at random, so many seeds are tried and the set must
    // end up holding both speeds and no third one.
    for (uint32_t seed = 1; seed <= SEEDS; ++seed) {
      Random::instance()->setSeed(seed, 0);
      Fish swimmer = restingFish();
      swimmer.x = wall.x;
      swimmer.vx = wall.vx;
      placeSchool(swimmer);
      aquarium->swimFish(nullptr, STEP_MS);
      EXPECT_EQ(firstFish().x, wall.wallX);
      outcomes.insert(firstFish().vx);
    }
    EXPECT_EQ(outcomes, (std::set<float>{0.0f, -wall.vx}));
  }
}

TEST_F(DecorationTest, TheTopAndBottomBounceTheFish) {
  struct DepthCase {
    float y;
    float vy;
    float edge;
  };
  // Here the result does not hang on chance. 15.9 + 5 * 0.05 is 16.15, held at 16, and 0.1 - 0.25
  // is -0.15, held at 0; vy then changes sign.
  const DepthCase cases[] = {{15.9f, 5.0f, 16.0f}, {0.1f, -5.0f, 0.0f}};
  RefPtr<Decoration> aquarium(new Decoration("AQUARIUM"));
  for (const DepthCase &depth : cases) {
    Fish swimmer = restingFish();
    swimmer.y = depth.y;
    swimmer.vy = depth.vy;
    placeSchool(swimmer);
    aquarium->swimFish(nullptr, STEP_MS);
    EXPECT_EQ(firstFish().y, depth.edge);
    EXPECT_EQ(firstFish().vy, -depth.vy);
  }
}

TEST_F(DecorationTest, AFrozenFrameMovesNothingButStillDecides) {
  Fish swimmer = restingFish();
  swimmer.vx = 10.0f;
  swimmer.vy = 2.0f;
  placeSchool(swimmer);
  Random::instance()->setSeed(day_test::EFFECT_SEED, 0);
  Random untouched(day_test::EFFECT_SEED, 0);
  untouched.setSeed(day_test::EFFECT_SEED, 0);
  RefPtr<Decoration> aquarium(new Decoration("AQUARIUM"));
  aquarium->swimFish(nullptr, 0);
  EXPECT_EQ(firstFish().x, swimmer.x);
  EXPECT_EQ(firstFish().y, swimmer.y);
  EXPECT_EQ(firstFish().movingFrames, 1);
  // Each fish drew its course decision, nothing else.
  for (size_t k = 0; k < Decoration::FISH_COUNT; ++k) {
    untouched.next(32);
  }
  // Equal next numbers show that both generators have advanced by the same count, one draw per
  // fish.
  EXPECT_EQ(Random::instance()->next(32), untouched.next(32));
}

TEST_F(DecorationTest, EachAquariumDrawingMovesTheSharedSchool) {
  Fish swimmer = restingFish();
  swimmer.x = 20.0f;
  swimmer.vx = 20.0f;
  placeSchool(swimmer);
  addAquarium("AQUARIUM", TANK_X, TANK_Y);
  stage.frame();
  const float oneStep = firstFish().x - swimmer.x;
  EXPECT_NEAR(oneStep, EFFECT_FRAME_MS * 0.0005f * swimmer.vx, 1e-4f);

  // The first aquarium stays in the tree, so the coming frame draws two of them. Putting the fish
  // back lets the new distance be measured from the same start.
  placeSchool(swimmer);
  addAquarium("AQUARIUM2", TANK_X + 10, TANK_Y + 20);
  stage.frame();
  EXPECT_NEAR(firstFish().x - swimmer.x, 2 * oneStep, 1e-4f);
}

TEST_F(DecorationTest, AFishIsDrawnFacingItsWayInsideTheTank) {
  Fish swimmer = restingFish();
  // The fractions are cut off for drawing, 20.7 to 20 and 5.5 to 5. They also leave room for the
  // tiny moves of the frames below, so the fish stays on the same pixels.
  swimmer.x = 20.7f;
  swimmer.y = 5.5f;
  swimmer.vx = -1.0f;
  placeSchool(swimmer);
  addAquarium("AQUARIUM", TANK_X, TANK_Y);
  stage.frame();
  // The tank's corner stands 64 left and 80 above the aquarium's feet.
  const int32_t left = TANK_X - 64 + 20;
  // This gives 56 for left and 75 for top. The checks take two opposite corners of the picture and
  // the pixels just outside it, so a shift by one is noticed.
  const int32_t top = TANK_Y + 5 - 80;
  EXPECT_EQ(pixel(left, top), FISH1_LEFT);
  EXPECT_EQ(pixel(left + FISH_SIDE - 1, top + FISH_SIDE - 1), FISH1_LEFT);
  EXPECT_NE(pixel(left - 1, top), FISH1_LEFT);
  EXPECT_NE(pixel(left, top - 1), FISH1_LEFT);
  EXPECT_TRUE(firstFish().facingLeft);

  // Still fish keep facing where they last swam; a right-going one turns.
  firstFish().vx = 0.0f;
  stage.frame();
  EXPECT_TRUE(firstFish().facingLeft);
  firstFish().vx = 1.0f;
  stage.frame();
  EXPECT_FALSE(firstFish().facingLeft);
  EXPECT_EQ(pixel(left, top), FISH1_RIGHT);
}

} // namespace
