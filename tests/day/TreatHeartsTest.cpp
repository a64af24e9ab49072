/*
 * Tests two heart effects by running a stage frame by frame and reading the sprites' positions.
 * The small hearts hang themselves into the game's effects layer, so those tests need a game,
 * while the big heart is returned for the caller to hang up. References held by the tests keep the
 * hearts readable after the scene has dropped them.
 */
#include "game/day/TreatHearts.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Rect.h"
#include "game/day/GameFlow.h"
#include "tests/day/EffectStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace {

using day_test::BIG_HEART_W;
using day_test::EFFECT_FRAME_MS;
using day_test::EffectStage;
using day_test::SMALL_HEART_W;
using day_test::spritesUnder;

constexpr int32_t SLACK = day_test::EFFECT_SLACK;
constexpr size_t EFFECTS_LAYER = 5;

// A game's layers for the length of a test, the effects layer hung under
// the stage's root so that the scene's walks run it.
class GameLayers {
public:
  // The game must exist before its layer can be hung under the root. From then on the stage's
  // walks reach whatever an effect adds there.
  explicit GameLayers(EffectStage &stage) {
    GameFlow::create();
    GameNode::appendChild(stage.root.get(), layer());
  }
  ~GameLayers() { GameFlow::releaseInstance(); }
  // A copy would release the shared game a second time.
  GameLayers(const GameLayers &) = delete;
  GameLayers &operator=(const GameLayers &) = delete;

  GameNode *layer() const {
    return GameFlow::instance()->layers[EFFECTS_LAYER].get();
  }
};

TEST(TreatHeartsSmall, SevenHeartsBurstIntoARingOfSixtyAndGo) {
  EffectStage stage;
  GameLayers game(stage);
  showTreatHeartsSmall(300, 200);
  std::vector<RefPtr<Sprite>> hearts;
  for (Sprite *heart : spritesUnder(*game.layer())) {
    hearts.push_back(RefPtr<Sprite>(heart));
  }
  ASSERT_EQ(hearts.size(), 7u);
  for (const RefPtr<Sprite> &heart : hearts) {
    EXPECT_EQ(heart->getAnchorKind(), Sprite::ANCHOR_CENTER);
    ASSERT_NE(heart->getDisplayRect(), nullptr);
    EXPECT_EQ(heart->getDisplayRect()->w, 0) << "they grow from nothing";
  }

  // The last heart leaves 120 ms after the first, each flies 200 ms.
  stage.runTo(100);
  // At 100 ms the first heart is on its way, while the seventh waits until 6 * 20 = 120 ms.
  EXPECT_NE(hearts[0]->getX(), 300);
  EXPECT_EQ(hearts[6]->getX(), 300);
  EXPECT_EQ(hearts[6]->getY(), 200);
  // The last heart lands at 120 + 200 = 320 ms, so by now all stand on the ring.
  stage.runTo(350);
  std::set<int32_t> directions;
  for (size_t i = 0; i < hearts.size(); ++i) {
    SCOPED_TRACE(i);
    double dx = hearts[i]->getX() - 300;
    double dy = hearts[i]->getY() - 200;
    EXPECT_NEAR(std::hypot(dx, dy), 60.0, 1.5);
    double angle = std::atan2(dy, dx);
    // The hearts are a seventh of a turn apart, starting to the right. Heart 1 is at about 51
    // degrees, near (337, 247).
    double expected = 2 * std::numbers::pi * static_cast<double>(i) / 7;
    // atan2 gives negative angles for the later hearts where the expected ones pass half a turn;
    // the remainder removes the full turn between them.
    EXPECT_NEAR(std::remainder(angle - expected, 2 * std::numbers::pi), 0.0,
                0.05);
  }

  // Heart i jiggles away 40 i + 550 ms after the start.
  stage.runTo(550 - EFFECT_FRAME_MS);
  EXPECT_EQ(spritesUnder(*game.layer()).size(), 7u);
  stage.runTo(790 + SLACK);
  EXPECT_EQ(game.layer()->getFirstChild(), nullptr);
}

TEST(TreatHeartsSmall, WithoutAGameNothingIsShown) {
  EffectStage stage;
  // A game left over from another test would make this one meaningless.
  ASSERT_EQ(GameFlow::instance(), nullptr);
  showTreatHeartsSmall(300, 200);
  EXPECT_EQ(stage.root->getFirstChild(), nullptr);
}

// Under several seeds: the heart grows at the bottom of its picture, rises
// 80 pixels swaying at most 29 to a side, and is gone within 1800 ms.
TEST(TreatHeartBig, RisesSwayingAndFadesWithinItsTime) {
  std::set<int32_t> widths;
  std::set<bool> firstSwayRight;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    EffectStage stage;
    Random::releaseInstance();
    // Seeded before the heart is made, so that its picture and first sway follow from the seed.
    Random::create(seed);
    RefPtr<Sprite> heart = showTreatHeartBig(200, 300);
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->getParent(), nullptr) << "the caller hangs it";
    EXPECT_EQ(heart->getAnchorKind(), Sprite::ANCHOR_BOTTOM);
    widths.insert(heart->getWidth());
    GameNode::appendChild(stage.root.get(), heart.get());
    int32_t widest = 0;
    int32_t highest = 300;
    int32_t goneAt = -1;
    int32_t firstSway = 0;
    while (stage.elapsed < 2000 && goneAt < 0) {
      stage.frame();
      int32_t sway = heart->getX() - 200;
      // Keeps the first sideways step that is not zero, whose sign tells the side.
      if (firstSway == 0) {
        firstSway = sway;
      }
      widest = std::max(widest, std::abs(sway));
      highest = std::min(highest, heart->getY());
      if (heart->getParent() == nullptr) {
        goneAt = stage.elapsed;
      }
    }
    firstSwayRight.insert(firstSway > 0);
    EXPECT_GT(widest, 0);
    EXPECT_LE(widest, 29);
    // Smaller y is higher: the top must lie between 220 and 225, as the heart is only looked at
    // once per frame.
    EXPECT_LE(highest, 300 - 75);
    EXPECT_GE(highest, 300 - 80);
    // Also fails for a heart that never left, since goneAt is then still -1.
    EXPECT_GE(goneAt, 300 + 700 + 500);
    EXPECT_LE(goneAt, 1800 + SLACK);
  }
  // No single seed has to give a certain picture; both must turn up among the eight.
  EXPECT_EQ(widths, (std::set<int32_t>{SMALL_HEART_W, BIG_HEART_W}))
      << "either picture";
  EXPECT_EQ(firstSwayRight.size(), 2u) << "to either side";
}

} // namespace
