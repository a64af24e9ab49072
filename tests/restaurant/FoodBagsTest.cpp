/*
 * Checks the row of food bags on the counter: how many are laid out and where, and how they fade
 * in and out. Bags start with alpha 0, and a bag that fades out throws sparkles as its children.
 * The counter width comes from the global Properties, which the fixture sets before it builds the
 * bags. Fades advance only as the stage runs frames.
 */
#include "game/restaurant/FoodBags.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "game/day/StarEffect.h"
#include "tests/day/EffectStage.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using day_test::EFFECT_FRAME_MS;
using day_test::EffectStage;

constexpr int32_t BAG_W = 21;
constexpr int32_t BAG_H = 30;
constexpr int32_t COUNTER_WIDTH = 200;

class FoodBagsTest : public ::testing::Test {
protected:
  void SetUp() override {
    stage.resources.add(
        "SECTION_LUNCHROOMDEFAULT", "FOODBAG",
        gui_test::filledSurface(BAG_W, BAG_H, 0xFFC89650).get());
    Properties::instance()->setInteger("COUNTER_WIDTH_FOR_BAGS", COUNTER_WIDTH);
    bags = new FoodBags;
    GameNode::appendChild(stage.root.get(), bags.get());
  }

  void TearDown() override { GameNode::releaseChildren(stage.root.get()); }

  std::vector<int32_t> bagPlaces() const {
    std::vector<int32_t> places;
    for (Sprite *bag : day_test::spritesUnder(*bags)) {
      places.push_back(bag->getX());
    }
    return places;
  }

  // runTo takes a point in time, not a length, so the time already passed is added.
  void run(int32_t ms) { stage.runTo(stage.elapsed + ms); }

  EffectStage stage;
  RefPtr<FoodBags> bags;
};

TEST_F(FoodBagsTest, LayoutSpreadsUnseenBagsOverTheCounter) {
  // Spacing is 200 divided by the queues, rounded down, and the first bag stands half a spacing
  // in: 3 queues give 66, so 33, 99 and 165. Two queues put the third bag at 250, past the
  // counter's end. Nine queues get five bags but keep the spacing of 22, and count still says 9.
  struct LayoutCase {
    int32_t queues;
    std::vector<int32_t> places;
  };
  // Fewer than three queues still get three places; up to five, one each.
  const LayoutCase cases[] = {{2, {50, 150, 250}},
                              {3, {33, 99, 165}},
                              {4, {25, 75, 125, 175}},
                              {5, {20, 60, 100, 140, 180}},
                              {9, {11, 33, 55, 77, 99}}};
  for (const LayoutCase &layout : cases) {
    SCOPED_TRACE(layout.queues);
    bags->layout(layout.queues);
    stage.frame();
    EXPECT_EQ(bagPlaces(), layout.places);
    EXPECT_EQ(bags->count, layout.queues);
    EXPECT_EQ(bags->spacing, COUNTER_WIDTH / layout.queues);
    for (Sprite *bag : day_test::spritesUnder(*bags)) {
      EXPECT_EQ(bag->getY(), 0);
      EXPECT_EQ(bag->getAlpha(), 0);
      EXPECT_EQ(bag->getAnchorKind(), Sprite::ANCHOR_BOTTOM);
    }
  }
}

TEST_F(FoodBagsTest, NoQueuesMakeNoBags) {
  // Zero or fewer queues must leave the spacing at 0 instead of dividing by them.
  for (int32_t queues : {0, -1}) {
    bags->layout(queues);
    EXPECT_TRUE(bags->bags.empty());
    EXPECT_EQ(bags->spacing, 0);
    EXPECT_EQ(bags->getFirstChild(), nullptr);
    bags->fadeIn(0);
    bags->fadeOut(0);
  }
}

TEST_F(FoodBagsTest, AnIndexWithoutABagDoesNothing) {
  // Two queues still make three bags, so index 2 is valid and 3 is the first one past the end.
  bags->layout(2);
  for (int32_t index : {-1, 3, 100}) {
    bags->fadeIn(index);
    bags->fadeOut(index);
    bags->sparkle(index);
  }
  for (Sprite *bag : day_test::spritesUnder(*bags)) {
    EXPECT_TRUE(bag->getModifiers().empty());
    EXPECT_EQ(bag->getFirstChild(), nullptr);
  }
}

TEST_F(FoodBagsTest, AFadeOutTurnsTheFadeInBackWithFiveSparkles) {
  bags->layout(3);
  bags->fadeIn(1);
  run(FoodBags::FADE_IN_MILLISECONDS + 3 * EFFECT_FRAME_MS);
  Sprite *bag = bags->bagAt(1);
  EXPECT_EQ(bag->getAlpha(), 255);

  bags->fadeOut(1);
  bags->fadeIn(2);
  // Bag 2 is caught halfway through its fade-in. Its fade-out must go on from the alpha reached,
  // so one frame later the bag may not be brighter.
  run(FoodBags::FADE_IN_MILLISECONDS / 2);
  bags->fadeOut(2);
  const int32_t reached = bags->bagAt(2)->getAlpha();
  EXPECT_GT(reached, 0);
  EXPECT_LT(reached, 255);
  run(EFFECT_FRAME_MS);
  EXPECT_LE(bags->bagAt(2)->getAlpha(), reached);

  std::vector<Sprite *> stars = day_test::spritesUnder(*bag);
  ASSERT_EQ(stars.size(), 5u);
  for (Sprite *star : stars) {
    auto *sparkle = dynamic_cast<StarEffect *>(star);
    ASSERT_NE(sparkle, nullptr);
    // Small stars inside the rectangle above the bag's top edge.
    EXPECT_GE(sparkle->posX, -(BAG_W / 2) - 20.0f);
    // With a bag of 21 by 30 the limits are -30 for x and -5 for y; BAG_W / 2 rounds down to 10.
    EXPECT_LE(sparkle->posY, -10.0f - BAG_H + BAG_H / 2 + 20.0f);
  }
  run(FoodBags::FADE_OUT_MILLISECONDS + 3 * EFFECT_FRAME_MS);
  EXPECT_EQ(bag->getAlpha(), 0);
  EXPECT_EQ(bags->bagAt(2)->getAlpha(), 0);
  // Bag 0 was never faded, so it shows that a fade touches no other bag.
  EXPECT_EQ(bags->bagAt(0)->getAlpha(), 0);
}

} // namespace
