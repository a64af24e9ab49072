/*
 * Checks the path, timing and fading of sprites that flySpriteAlongPath sends from one point to
 * another. The coin test keeps a reference to each coin, runs the stage in 10 ms frames and fills
 * one CoinTrace per coin, then compares the traces with the expected times and heights. The other
 * tests cover the fade at both ends of a single flight and the calls that must show nothing.
 */
#include "game/day/FlyingSprites.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/ResourceLookup.h"
#include "tests/day/EffectStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using day_test::COIN_FRAMES;
using day_test::COIN_SIZE;
using day_test::EffectStage;
using day_test::expectAround;
using day_test::shownFrame;
using day_test::spritesUnder;

constexpr int32_t SLACK = day_test::EFFECT_SLACK;
// The register's arc: 70 pixels straight down, so 840 ms, over a crest 35
// pixels above the start.
constexpr int32_t X = -19;
constexpr int32_t START_Y = -175;
constexpr int32_t END_Y = -105;
// The flight takes 12 ms per pixel: 70 * 12 = 840, and the 100-pixel flight of the fade test takes
// 1200.
constexpr int32_t FLIGHT_MS = 840;

// y grows downwards, so the highest point is the smallest y. A time of -1 marks an event not yet
// seen.
struct CoinTrace {
  int32_t highest = START_Y;
  int32_t lastY = START_Y;
  int32_t leftAt = -1;
  int32_t goneAt = -1;
  bool framesStepped = false;
  bool stayedOnTheLine = true;
};

// Three coins into a register standing at (400, 300), as a payment of
// three sends them.
TEST(FlySpriteAlongPath, CoinsArcIntoTheRegisterOneAfterAnother) {
  EffectStage stage;
  RefPtr<Sprite> registerSprite(new Sprite(400, 300, 40, 40));
  GameNode::appendChild(stage.root.get(), registerSprite.get());
  flySpriteAlongPath(
      registerSprite.get(), X, START_Y, X, END_Y,
      findLoaded<Surface>("COIN_ROTATE", "SECTION_LUNCHROOMDEFAULT"), 3,
      COIN_FRAMES);
  std::vector<RefPtr<Sprite>> coins;
  for (Sprite *coin : spritesUnder(*registerSprite)) {
    coins.push_back(RefPtr<Sprite>(coin));
  }
  ASSERT_EQ(coins.size(), 3u);
  std::vector<int32_t> firstFrames;
  for (const RefPtr<Sprite> &coin : coins) {
    EXPECT_EQ(coin->getAnchorKind(), Sprite::ANCHOR_CENTER);
    EXPECT_EQ(coin->getAlpha(), 0);
    EXPECT_EQ(coin->getX(), X);
    EXPECT_EQ(coin->getY(), START_Y);
    EXPECT_EQ(coin->getHeight(), COIN_SIZE) << "one frame of the strip";
    EXPECT_EQ(shownFrame(*coin), 0);
  }
  std::vector<CoinTrace> traces(coins.size());
  // Coins leave 120 ms apart, so the third ends at 2 * 120 + 840 = 1080 ms; 100 ms more leave room
  // for the slack.
  while (stage.elapsed < 2 * 120 + FLIGHT_MS + 100) {
    stage.frame();
    for (size_t k = 0; k < coins.size(); ++k) {
      const Sprite &coin = *coins[k];
      CoinTrace &trace = traces[k];
      // A coin without a parent has been removed. Only the first such frame is noted, and the
      // coin's last position stays in the trace.
      if (coin.getParent() == nullptr) {
        trace.goneAt = trace.goneAt < 0 ? stage.elapsed : trace.goneAt;
        continue;
      }
      if (trace.leftAt < 0 && coin.getY() != START_Y) {
        trace.leftAt = stage.elapsed;
      }
      trace.highest = std::min(trace.highest, coin.getY());
      trace.lastY = coin.getY();
      trace.framesStepped = trace.framesStepped || shownFrame(coin) != 0;
      trace.stayedOnTheLine = trace.stayedOnTheLine && coin.getX() == X;
    }
  }
  for (size_t k = 0; k < coins.size(); ++k) {
    SCOPED_TRACE(k);
    const CoinTrace &trace = traces[k];
    // Coin k is due to leave at 120 * k and to be gone 840 ms later: 120 and 960 for the second
    // coin.
    auto start = static_cast<int32_t>(120 * k);
    expectAround(trace.leftAt, start);
    expectAround(trace.goneAt, start + FLIGHT_MS);
    // The curve swings a little past its crest and is at its slowest near
    // its end.
    EXPECT_NEAR(trace.highest, START_Y - 35, 6) << "over the crest";
    EXPECT_NEAR(trace.lastY, END_Y, 6) << "into the register";
    EXPECT_TRUE(trace.framesStepped) << "the coin turns";
    EXPECT_TRUE(trace.stayedOnTheLine);
  }
}

TEST(FlySpriteAlongPath, FadesInAndOutAtTheEndsOfItsFlight) {
  EffectStage stage;
  flySpriteAlongPath(stage.root.get(), 0, 0, 100, 0, nullptr, 1, 1);
  RefPtr<Sprite> flyer(spritesUnder(*stage.root).at(0));
  stage.runTo(150 + SLACK);
  EXPECT_EQ(flyer->getAlpha(), 255);
  // The fade out begins 150 ms before the end, at 1050 ms, so at 1080 ms the alpha is on its way
  // down but not yet 0.
  stage.runTo(1200 - 150 + SLACK);
  EXPECT_LT(flyer->getAlpha(), 255);
  EXPECT_GT(flyer->getAlpha(), 0);
  stage.runTo(1200 + SLACK);
  EXPECT_EQ(flyer->getParent(), nullptr);
}

TEST(FlySpriteAlongPath, NoCountOrNoParentShowsNothing) {
  EffectStage stage;
  flySpriteAlongPath(stage.root.get(), 0, 0, 10, 10, nullptr, 0, 1);
  flySpriteAlongPath(nullptr, 0, 0, 10, 10, nullptr, 3, 1);
  EXPECT_EQ(stage.root->getFirstChild(), nullptr);
}

} // namespace
