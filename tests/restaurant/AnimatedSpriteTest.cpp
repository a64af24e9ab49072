/*
 * Checks a sprite that shows one frame at a time from a vertical strip and advances it by elapsed
 * time or by distance walked. Tests register strips with addAnimation, choose one with
 * setAnimation, then feed in time or distance and compare the frame, animation and passes left.
 * The selection has to come after the registration, because an index outside the table is ignored.
 * Other tests draw into a small target to check where the frame lands, or hang sprites under one
 * parent to check that the child list follows their y. Table-driven tests build a new sprite or
 * layer for each row, so no state passes between cases.
 */
#include "game/restaurant/AnimatedSprite.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/SurfaceFactory.h"
#include "tests/support/DrawTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The colour bits of a drawn pixel; the target keeps no alpha of its own.
constexpr uint32_t COLOUR = 0x00FFFFFFu;
// The top byte is the alpha, here opaque; comparisons with drawn pixels mask it off with COLOUR.
constexpr uint32_t RED = 0xFFFF0000u;
constexpr uint32_t GREEN = 0xFF00FF00u;
constexpr uint32_t BLUE = 0xFF0000FFu;
constexpr int32_t STRIP_WIDTH = 20;
constexpr int32_t FRAME_HEIGHT = 10;

// A strip of `frames` bands stacked vertically, band k coloured colours[k]
// (the last colour for the bands after them).
RefPtr<MemorySurface32> strip(int32_t width, int32_t frameHeight,
                              int32_t frames,
                              const std::vector<uint32_t> &colours = {RED}) {
  RefPtr<MemorySurface32> image =
      makeMemorySurface32(width, frameHeight * frames);
  for (int32_t y = 0; y < frameHeight * frames; ++y) {
    // Integer division gives the band: with a frame height of 10, row 25 is in band 2. With two
    // colours, band 3 is cut back to colours[1]. The list must not be empty, as size() - 1 is
    // unsigned and would wrap.
    size_t band =
        std::min(static_cast<size_t>(y / frameHeight), colours.size() - 1);
    for (int32_t x = 0; x < width; ++x) {
      image->pixelWords()[image->pixelIndex(x, y)] = colours[band];
    }
  }
  return image;
}

// The first band of the shown frame's source rectangle.
int32_t shownBand(const AnimatedSprite &sprite) {
  // Needs a selected animation: a new sprite has height 0, which would divide by zero. A source y
  // of 20 with frames 10 high gives band 2.
  return sprite.getSourceRect()->y / sprite.getHeight();
}

TEST(AnimatedSprite, NewSpriteShowsNothingUntilItsFirstAnimation) {
  RefPtr<AnimatedSprite> sprite = new AnimatedSprite(false);
  EXPECT_TRUE(isKindOf(sprite.get(), &Sprite::typeRecord));
  EXPECT_EQ(sprite->getCurrentAnimation(), AnimatedSprite::NO_ANIMATION);
  EXPECT_EQ(sprite->getFrameTime(), 40);
  EXPECT_EQ(sprite->getImage(), nullptr);
  EXPECT_EQ(sprite->getWidth(), 0);
  EXPECT_EQ(sprite->getHeight(), 0);
  // Without an animation there is no image and no frame height, so even a long update has to leave
  // the frame at 0.
  sprite->update(1000);
  EXPECT_EQ(sprite->getCurrentFrame(), 0);
}

// One row of the time table: the animation's setup, the updates it gets, and the state expected
// after the last of them.
struct FrameCase {
  const char *what;
  int32_t frames;
  // Frames per second; 25 gives a frame time of 40 ms.
  int32_t rate;
  // Passes to play: -1 goes on without end, 0 stands still, and a positive count drops by one each
  // time the frames wrap to 0.
  int32_t repeats;
  bool chain;
  // Index of the animation to go on with when the passes run out; it matters only if chain is set.
  int32_t next;
  // Milliseconds per update, one entry for each call. An update spends the time already in the
  // clock before adding its own, so the last entry has no effect on the expected frame.
  std::vector<int32_t> elapsed;
  int32_t frame;
  int32_t animation;
  int32_t repeatsLeft;
};

// Animation 0 is the case's; animation 1, the follow-up, has 4 frames at
// 25 a second.
TEST(AnimatedSpriteTime, FramesAnimationsAndRepeatsAfterUpdates) {
  // Four updates give three steps, because the first one merely fills the clock.
  const std::vector<int32_t> four40(4, 40);
  // The parentheses in std::vector(6, 40) matter: they make six entries of 40, where braces would
  // make two entries. Those six updates take five steps, and 5 mod 4 leaves frame 1. Likewise 3
  // frames with 2 repeats and five updates take four steps: three finish a pass, the fourth
  // reaches frame 1, and one pass is left.
  const std::vector<FrameCase> cases = {
      {"a frame first shows for one update",
       4,
       25,
       -1,
       false,
       0,
       {40},
       0,
       0,
       -1},
      {"endless loops round", 4, 25, -1, false, 0, std::vector(6, 40), 1, 0,
       -1},
      {"one frame x 3: two passes", 1, 25, 3, true, 1, {40, 40, 40}, 0, 0, 1},
      {"one frame x 3: chains to a standing follow-up", 1, 25, 3, true, 1,
       four40, 0, 1, 0},
      {"the follow-up keeps standing", 1, 25, 3, true, 1, std::vector(20, 40),
       0, 1, 0},
      {"the chain ends the catch-up on the follow-up's first frame",
       1,
       100,
       3,
       true,
       1,
       {100, 100},
       0,
       1,
       0},
      {"without chain it stands on frame 0", 3, 25, 2, false, 1,
       std::vector(12, 40), 0, 0, 0},
      {"a chain to itself stands", 3, 25, 2, true, 0, std::vector(12, 40), 0, 0,
       0},
      {"one pass left after the first", 3, 25, 2, false, 1, std::vector(5, 40),
       1, 0, 1},
      {"repeats 0 never advance", 4, 25, 0, true, 1, std::vector(10, 40), 0, 0,
       0},
      {"three frame times in the clock step three frames",
       4,
       25,
       -1,
       false,
       0,
       {120, 0},
       3,
       0,
       -1},
      {"rate 0 counts as 1: no step before a second",
       4,
       0,
       -1,
       false,
       0,
       {999, 0},
       0,
       0,
       -1},
      {"rate 0 counts as 1: one step after a second",
       4,
       0,
       -1,
       false,
       0,
       {1000, 0},
       1,
       0,
       -1},
      {"rate 2000 steps once a millisecond",
       4,
       2000,
       -1,
       false,
       0,
       {101, 0},
       1,
       0,
       -1},
      {"frame count 0 counts as one frame", 0, 25, 2, false, 0, four40, 0, 0,
       0},
  };
  for (const FrameCase &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<AnimatedSprite> sprite = new AnimatedSprite(false);
    // The strip has four bands whatever c.frames says, so a case with one frame shows the full 40
    // rows as that frame. The RefPtr from strip ends with this statement, so the sprite cannot
    // lean on it later.
    sprite->addAnimation(strip(STRIP_WIDTH, FRAME_HEIGHT, 4).get(), c.frames,
                         c.rate, false);
    sprite->addAnimation(strip(STRIP_WIDTH, FRAME_HEIGHT, 4).get(), 4, 25,
                         false);
    sprite->nextAnimation = c.next;
    sprite->setAnimation(0, c.repeats, c.chain);
    for (int32_t elapsed : c.elapsed) {
      GameNode::runModifiers(sprite.get(), elapsed);
    }
    EXPECT_EQ(sprite->getCurrentFrame(), c.frame);
    // The frame number and the source rectangle are checked separately, as a right number could
    // still come with a stale picture.
    EXPECT_EQ(shownBand(*sprite), c.frame);
    EXPECT_EQ(sprite->getCurrentAnimation(), c.animation);
    EXPECT_EQ(sprite->getRepeatsLeft(), c.repeatsLeft);
  }
}

// The frame time is 1000 / rate in whole milliseconds, so 30 gives 33. Rates of 0 and below count
// as 1, giving 1000 ms, and 2000 would round down to 0 but is held at 1 ms. A frame time of 0
// would let the catch-up step without using up any time.
TEST(AnimatedSpriteTime, RatesAndCountsThatWouldNeverEndAreBounded) {
  struct Case {
    int32_t rate;
    int32_t frameTime;
  };
  for (const Case &c : {Case{0, 1000}, Case{-5, 1000}, Case{2000, 1},
                        Case{25, 40}, Case{30, 33}}) {
    RefPtr<AnimatedSprite> sprite = new AnimatedSprite(false);
    sprite->addAnimation(strip(STRIP_WIDTH, FRAME_HEIGHT, 2).get(), 2, c.rate,
                         false);
    sprite->setAnimation(0, -1, false);
    EXPECT_EQ(sprite->getFrameTime(), c.frameTime) << c.rate;
  }
  RefPtr<AnimatedSprite> sprite = new AnimatedSprite(false);
  sprite->addAnimation(strip(STRIP_WIDTH, FRAME_HEIGHT, 3).get(), 0, 25, false);
  sprite->setAnimation(0, -1, false);
  EXPECT_EQ(sprite->getFrameCount(), 1);
  // A count of 0 is taken as 1, so the single frame covers all three bands, 30 rows.
  EXPECT_EQ(sprite->getHeight(), 3 * FRAME_HEIGHT);
}

TEST(AnimatedSpriteTime, ReselectingTheShownAnimationKeepsItsState) {
  RefPtr<AnimatedSprite> sprite = new AnimatedSprite(false);
  sprite->addAnimation(strip(STRIP_WIDTH, FRAME_HEIGHT, 4).get(), 4, 25, false);
  sprite->setAnimation(0, 3, false);
  sprite->update(40);
  // Spends the 40 ms from the call before to reach frame 1, then puts 30 ms in the clock.
  sprite->update(30);
  ASSERT_EQ(sprite->getCurrentFrame(), 1);

  // Index 0 is already showing, so the new repeat count and chain flag are dropped along with the
  // restart.
  sprite->setAnimation(0, 9, true);
  EXPECT_EQ(sprite->getCurrentFrame(), 1);
  EXPECT_EQ(sprite->getRepeatsLeft(), 3);
  // The clock holds 30 ms: 10 more reach the next frame.
  sprite->update(10);
  EXPECT_EQ(sprite->getCurrentFrame(), 1);
  // Adds no time but spends the 40 ms now in the clock, which is why the step shows here and not
  // one call earlier.
  sprite->update(0);
  EXPECT_EQ(sprite->getCurrentFrame(), 2);
}

TEST(AnimatedSpriteTime, AnIndexOutsideTheTableChangesNothing) {
  RefPtr<AnimatedSprite> sprite = new AnimatedSprite(false);
  sprite->addAnimation(strip(STRIP_WIDTH, FRAME_HEIGHT, 2).get(), 2, 25, false);
  sprite->setAnimation(0, -1, false);
  // Both bad calls pass 0 repeats, so a call that was wrongly accepted would show up as 0 passes
  // left instead of -1.
  sprite->setAnimation(1, 0, false);
  sprite->setAnimation(-1, 0, false);
  EXPECT_EQ(sprite->getCurrentAnimation(), 0);
  EXPECT_EQ(sprite->getRepeatsLeft(), -1);
}

struct DistanceCase {
  const char *what;
  int32_t repeats;
  std::vector<float> distances;
  int32_t frame;
  int32_t animation;
  int32_t repeatsLeft;
};

// A step needs more than 10 units and uses up 10, and one call takes at most one step. So 35 gives
// frame 1 and leaves 25, and a following call with 0 gives frame 2. Three calls of 11 leave 1,
// then 2, and the third step wraps a three-frame pass to 0 and chains.
TEST(AnimatedSpriteDistance, FramesByDistanceWalked) {
  const std::vector<DistanceCase> cases = {
      {"exactly 10.0 does not step", -1, {10.0f}, 0, 0, -1},
      {"10.01 steps", -1, {10.01f}, 1, 0, -1},
      {"the rest is kept", -1, {6.0f, 6.0f}, 1, 0, -1},
      {"one frame per call", -1, {35.0f}, 1, 0, -1},
      {"the rest steps on the next call", -1, {35.0f, 0.0f}, 2, 0, -1},
      {"standing does not step", 0, {11.0f, 11.0f}, 0, 0, 0},
      {"a pass ends on frame 0 and chains", 1, std::vector(3, 11.0f), 0, 1, 0},
  };
  for (const DistanceCase &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<AnimatedSprite> sprite = new AnimatedSprite(true);
    sprite->addAnimation(strip(STRIP_WIDTH, FRAME_HEIGHT, 3).get(), 3, 25,
                         true);
    sprite->addAnimation(strip(STRIP_WIDTH, FRAME_HEIGHT, 3).get(), 3, 25,
                         false);
    sprite->nextAnimation = 1;
    sprite->setAnimation(0, c.repeats, true);
    // The 100 ms per round is two and a half frame times at 25 a second, so a sprite running on
    // time would have moved by the second round.
    for (float distance : c.distances) {
      // Time alone never moves a walker's frames.
      GameNode::runModifiers(sprite.get(), 100);
      sprite->advanceByDistance(distance);
    }
    EXPECT_EQ(sprite->getCurrentFrame(), c.frame);
    EXPECT_EQ(sprite->getCurrentAnimation(), c.animation);
    EXPECT_EQ(sprite->getRepeatsLeft(), c.repeatsLeft);
  }
}

// The anchor's x is half the width rounded down, 21 / 2 = 10. Its y is the frame height less the
// foot offset: 60 - 47 = 13 puts the top at 70 - 13 = 57. An offset of -1 gives anchor y 0, so the
// frame hangs down from the position.
TEST(AnimatedSpriteAnchor, FootOffsetPlacesTheFrameAboveThePosition) {
  constexpr int32_t X = 40;
  constexpr int32_t Y = 70;
  constexpr int32_t WIDTH = 21;
  constexpr int32_t HEIGHT = 60;
  struct Case {
    int32_t footOffset;
    float anchorY;
  };
  for (const Case &c : {Case{-1, 0}, Case{0, 60}, Case{47, 13}}) {
    SCOPED_TRACE(c.footOffset);
    RefPtr<AnimatedSprite> sprite = new AnimatedSprite(false);
    sprite->addAnimation(strip(WIDTH, HEIGHT, 3, {RED, GREEN, BLUE}).get(), 3,
                         25, false);
    // Placed before an animation is chosen, so the foot offset has to be kept until the frame
    // height is known.
    sprite->setPositionAndDepth(X, Y, c.footOffset);
    sprite->setAnimation(0, -1, false);
    EXPECT_EQ(sprite->getAnchorKind(), Sprite::ANCHOR_CUSTOM);
    EXPECT_FLOAT_EQ(sprite->getAnchorOffsetX(), 10.0f);
    EXPECT_FLOAT_EQ(sprite->getAnchorOffsetY(), c.anchorY);
    EXPECT_TRUE(sprite->dirty);
    EXPECT_EQ(*sprite->getSectionRect(), (Rect{0, 0, WIDTH, HEIGHT}));

    // Two calls are needed to reach frame 1, the green band; drawing it also shows that the source
    // rectangle moved down the strip.
    sprite->update(40);
    sprite->update(0);
    // Large enough for every case: the lowest frame ends at row 130 and the right edge at column
    // 51, so the drawn area is not clipped.
    DrawTarget target(80, 140);
    sprite->draw(target.canvas.get());
    int32_t top = Y - static_cast<int32_t>(c.anchorY);
    EXPECT_EQ(target.drawnArea(), (Rect{X - 10, top, WIDTH, HEIGHT}));
    EXPECT_EQ(target.at(X, top) & COLOUR, GREEN & COLOUR);
  }
}

// Both animations stand on frame 0, so the frame number does not tell them apart; the size and
// picture must change with the animation. With anchor 15, 40 the second one is drawn from 40 - 15
// = 25 and 100 - 40 = 60.
TEST(AnimatedSpriteAnchor, OneFrameStripAfterAnotherShowsItsOwnPicture) {
  RefPtr<AnimatedSprite> sprite = new AnimatedSprite(false);
  sprite->addAnimation(strip(10, 10, 1, {RED}).get(), 1, 25, false);
  sprite->addAnimation(strip(30, 40, 1, {BLUE}).get(), 1, 25, false);
  sprite->setPositionAndDepth(40, 100, 0);
  sprite->setAnimation(0, -1, false);
  sprite->setAnimation(1, -1, false);
  EXPECT_EQ(*sprite->getSourceRect(), (Rect{0, 0, 30, 40}));
  DrawTarget target(80, 140);
  sprite->draw(target.canvas.get());
  EXPECT_EQ(target.drawnArea(), (Rect{25, 60, 30, 40}));
  EXPECT_EQ(target.at(25, 60) & COLOUR, BLUE & COLOUR);
}

TEST(AnimatedSpriteAnchor, AMissingImageGivesASpriteDrawnAsNothing) {
  RefPtr<AnimatedSprite> sprite = new AnimatedSprite(false);
  // With no image, the frame size comes from the sprite's own size: the width stays 30, and the
  // height 40 is split over 2 frames into 20.
  sprite->setSize(30, 40);
  sprite->addAnimation(nullptr, 2, 10, false);
  sprite->addAnimation(strip(STRIP_WIDTH, FRAME_HEIGHT, 2).get(), 2, 10, false);
  sprite->addAnimation(nullptr, 0, 10, false);
  sprite->setPositionAndDepth(40, 100, 0);

  sprite->setAnimation(0, -1, false);
  EXPECT_EQ(sprite->getWidth(), 30);
  EXPECT_EQ(sprite->getHeight(), 20);
  for (int32_t i = 0; i < 10; ++i) {
    sprite->update(100);
  }
  // Goes through a real strip on the way to the second missing image, to show that the strip's
  // picture does not stay behind.
  sprite->setAnimation(1, -1, false);
  sprite->setAnimation(2, -1, false);
  EXPECT_EQ(sprite->getImage(), nullptr);
  DrawTarget target(80, 140);
  sprite->draw(target.canvas.get());
  EXPECT_EQ(target.drawnArea(), Rect{});
}

// A layer of sprites named a, b, c, ... standing at the given heights, in
// that order.
struct Layer {
  // The sprites are placed while they have no parent, so nothing is sorted yet and the children
  // start in the order given. Pass rising heights for a layer that starts sorted.
  explicit Layer(const std::vector<int32_t> &heights) {
    for (size_t i = 0; i < heights.size(); ++i) {
      auto *sprite = new AnimatedSprite(false);
      sprite->name = std::string(1, static_cast<char>('a' + i));
      sprite->setPositionAndDepth(0, heights[i], 0);
      GameNode::appendChild(root.get(), sprite);
      sprites.push_back(sprite);
    }
  }
  AnimatedSprite &operator[](char name) {
    // Looks up by creation order, not by place in the child list, so a letter finds the same
    // sprite after a move. The name must be one the constructor gave out; there is no range check.
    return *sprites[static_cast<size_t>(name - 'a')];
  }
  std::string order() const {
    std::string names;
    // Reads the child list from first to last, so "acb" means that b has moved behind c.
    for (GameNode *node = root->getFirstChild(); node != nullptr;
         node = node->getNextSibling()) {
      names += node->name;
    }
    return names;
  }

  RefPtr<GameNode> root = new GameNode();
  // Plain pointers without a reference of their own; they are good only while the sprites hang
  // under root.
  std::vector<AnimatedSprite *> sprites;
};

// A sprite changes place only when it goes strictly past a neighbour. With heights 10, 20, 30,
// moving b to 30 ties with c and leaves "abc", while 35 gives "acb".
TEST(AnimatedSpriteDepth, SetYMovesPastTheNeighboursItOvertakes) {
  struct Case {
    char moved;
    int32_t y;
    const char *order;
  };
  const Case cases[] = {
      {'b', 25, "abc"}, {'b', 35, "acb"}, {'b', 30, "abc"}, {'b', 5, "bac"},
      {'b', 10, "abc"}, {'c', 0, "cab"},  {'a', 99, "bca"}, {'a', 20, "abc"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(1, c.moved) + " to " + std::to_string(c.y));
    Layer layer({10, 20, 30});
    layer[c.moved].setY(c.y);
    EXPECT_EQ(layer.order(), c.order);
    EXPECT_EQ(layer[c.moved].getY(), c.y);
  }
}

// Unlike setY, placing puts the sprite behind siblings of equal y: b at 30 lands after c. Keeping
// the old y skips the sorting and puts the sprite first, even when its y of 30 is the largest.
// Keeping x alone still sorts.
TEST(AnimatedSpriteDepth, PlacingSortsAmongAllSiblings) {
  struct Case {
    const char *what;
    char placed;
    int32_t x;
    int32_t y;
    const char *order;
    int32_t keptX;
    int32_t keptY;
  };
  const Case cases[] = {
      {"the first child moves back", 'a', 5, 25, "bac", 5, 25},
      {"an equal y goes after the ones placed before", 'b', 5, 30, "acb", 5,
       30},
      {"a tie with the first child", 'c', 5, 10, "acb", 5, 10},
      {"forward to first", 'c', 5, 0, "cab", 5, 0},
      {"already in place", 'b', 5, 20, "abc", 5, 20},
      {"kept coordinates go first", 'c', AnimatedSprite::KEEP_COORDINATE,
       AnimatedSprite::KEEP_COORDINATE, "cab", 0, 30},
      {"last", 'a', AnimatedSprite::KEEP_COORDINATE, 31, "bca", 0, 31},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Layer layer({10, 20, 30});
    layer[c.placed].setPositionAndDepth(c.x, c.y, 39);
    EXPECT_EQ(layer.order(), c.order);
    EXPECT_EQ(layer[c.placed].getX(), c.keptX);
    EXPECT_EQ(layer[c.placed].getY(), c.keptY);
    EXPECT_EQ(layer[c.placed].getFootOffset(), 39);
  }
}

// Sprites not yet placed sit at 0 and stay in front. The order goes from "abcd" to "bcda", "cdba"
// and "dbca"; then d ties with b at 100 and goes behind it.
TEST(AnimatedSpriteDepth, ObjectsHungFirstAreSortedByPlacing) {
  Layer layer({0, 0, 0, 0});
  layer['a'].setPositionAndDepth(0, 300, 0);
  layer['b'].setPositionAndDepth(0, 100, 0);
  layer['c'].setPositionAndDepth(0, 200, 0);
  layer['d'].setPositionAndDepth(0, 100, 0);
  EXPECT_EQ(layer.order(), "bdca");
}

TEST(AnimatedSpriteDepth, OnlyAMovedNodeLosesItsRemovalFlag) {
  Layer layer({10, 20, 30});
  layer['b'].setRemoveRequested(true);
  // Neither this call nor setY(25) changes b's place between 10 and 30, so the flag stays. Placing
  // it at 40 takes it past c, and that move clears the flag.
  layer['b'].setPositionAndDepth(0, 20, 0);
  layer['b'].setY(25);
  EXPECT_TRUE(layer['b'].isRemoveRequested());
  layer['b'].setPositionAndDepth(0, 40, 0);
  EXPECT_FALSE(layer['b'].isRemoveRequested());
}

TEST(AnimatedSpriteDepth, ANodeWithoutParentOnlyStoresItsPlace) {
  RefPtr<AnimatedSprite> sprite = new AnimatedSprite(false);
  sprite->setPositionAndDepth(7, 8, 9);
  sprite->setY(3);
  EXPECT_EQ(sprite->getX(), 7);
  EXPECT_EQ(sprite->getY(), 3);
  EXPECT_EQ(sprite->getParent(), nullptr);
}

// Steps up or down the floor in its update, now and then placed anew, as
// walkers and placed objects are.
class Wanderer : public AnimatedSprite {
public:
  explicit Wanderer(Random &random) : AnimatedSprite(false), random(random) {}
  void update(int32_t elapsedMilliseconds) override {
    AnimatedSprite::update(elapsedMilliseconds);
    constexpr int32_t FLOOR = 600;
    constexpr int32_t STEP = 12;
    constexpr int32_t PLACE_ONE_IN = 40;
    // About one update in 40 jumps to a random height through the placing path; the rest take
    // small steps through setY, so both ways of sorting are mixed in one run.
    if (random.nextInt(PLACE_ONE_IN) == 0) {
      setPositionAndDepth(KEEP_COORDINATE, random.nextInt(FLOOR), 0);
      return;
    }
    // The draw runs from 0 to 24, so the step is between -12 and 12.
    int32_t moved = getY() + random.nextInt(2 * STEP + 1) - STEP;
    setY(std::clamp(moved, 0, FLOOR));
  }

private:
  // Shared by all wanderers and not owned; it must outlive them.
  Random &random;
};

TEST(AnimatedSpriteDepth, ThirtyWanderersStayInYOrderForAThousandFrames) {
  constexpr int32_t SPRITES = 30;
  constexpr int32_t FRAMES = 1000;
  // The fixed seed makes a failing frame repeatable. Declared before layer, so it is destroyed
  // after the sprites that refer to it.
  Random random(20240611u, 0u);
  RefPtr<GameNode> layer = new GameNode();
  for (int32_t i = 0; i < SPRITES; ++i) {
    auto *sprite = new Wanderer(random);
    sprite->addAnimation(strip(STRIP_WIDTH, FRAME_HEIGHT, 4).get(), 4, 25,
                         false);
    sprite->setAnimation(0, AnimatedSprite::ENDLESS, false);
    GameNode::appendChild(layer.get(), sprite);
    // Placed after it is hung, since sorting needs a parent; the layer is thus in order before the
    // first frame.
    sprite->setPositionAndDepth(0, random.nextInt(600), 0);
  }
  for (int32_t frame = 0; frame < FRAMES; ++frame) {
    // An update can move its own node within the list being walked, so the order is checked once
    // the walk is over.
    ModifierUpdater::modifierWalk(layer.get(), 16);
    int32_t count = 0;
    // Below the lowest height the floor allows, 0, so the first child passes.
    int32_t previousY = -1;
    for (GameNode *node = layer->getFirstChild(); node != nullptr;
         node = node->getNextSibling()) {
      ASSERT_GE(node->getY(), previousY) << "frame " << frame;
      previousY = node->getY();
      ++count;
    }
    // A node lost from the list would leave the rest in order, so the count is checked as well.
    ASSERT_EQ(count, SPRITES);
  }
}

} // namespace
