/*
 * Checks the warning mark shown over ovens, stoves and tables: the sprite built for a kind, and
 * how its states show, blink and hide it. An oven or stove mark is an animated picture with a
 * second sprite, the sign, as its child; blinking puts a PulseModifier on the sign while the
 * picture below keeps stepping its frames. A table mark is one still picture without a sign. Time
 * passes only when run() drives the modifier and removal walks over the scene root, so a mark has
 * to be attached before its pulse or frames can advance.
 */
#include "game/restaurant/ExclamationMark.h"

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/ModifierFrame.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/graphics/Sprite.h"
#include "game/day/PulseModifier.h"
#include "tests/day/EffectStage.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

constexpr const char *PICTURES = "SECTION_LUNCHROOMDEFAULT";
// The times passed to run() are multiples of this tick, so they are met exactly; run() would round
// another value up to the next tick.
constexpr int32_t FRAME_MS = 10;
constexpr int32_t MARK_SIDE = 8;
constexpr int32_t MARK_FRAMES = 4;
// Width and height differ from each other and from MARK_SIDE, so a table mark built from the wrong
// picture shows up in its height.
constexpr int32_t TABLE_MARK_W = 6;
constexpr int32_t TABLE_MARK_H = 14;
constexpr int32_t BLINK_MS = 3000;

// The mark's pictures made at test time, and a scene root run through the
// modifier and removal walks.
class ExclamationMarkTest : public ::testing::Test {
protected:
  void SetUp() override {
    resources.add(
        PICTURES, "EXCLAMATION_MARK",
        gui_test::filledSurface(TABLE_MARK_W, TABLE_MARK_H, 0xFFFF0000).get());
    resources.add(PICTURES, "EXCLAMATION_MARK_OVEN",
                  day_test::frameStrip(MARK_SIDE, MARK_FRAMES).get());
    resources.add(PICTURES, "EXCLAMATION_MARK_STOVE",
                  day_test::frameStrip(MARK_SIDE, MARK_FRAMES).get());
    resources.add(PICTURES, "EXCLAMATION",
                  gui_test::filledSurface(3, 5, 0xFFFFFF00).get());
  }

  // Modifiers step before the removal walk within a tick. A node given up by its owner leaves the
  // tree in that walk, so tests run at least one tick before they look for it to be gone.
  void run(int32_t milliseconds) {
    for (int32_t time = 0; time < milliseconds; time += FRAME_MS) {
      updater.update(FRAME_MS);
      remover.update(FRAME_MS);
    }
  }

  // Meant for oven and stove marks, whose picture has the sign as its single child. A table mark
  // gives null, and a mark without a sprite must not be passed. The cast is unchecked and relies
  // on that child being a Sprite.
  static Sprite *signOf(const ExclamationMark &mark) {
    return static_cast<Sprite *>(mark.getSprite()->getFirstChild());
  }

  // Gives the pulse only if it is the sign's sole modifier. A second pulse added beside the first
  // therefore also yields null and fails the test. The mark must have a sign.
  static PulseModifier *pulseOf(const ExclamationMark &mark) {
    const auto &modifiers = signOf(mark)->getModifiers();
    return modifiers.size() == 1 ? asKindOf<PulseModifier>(modifiers[0].get())
                                 : nullptr;
  }

  gui_test::ResourceScope resources;
  // Must stay declared above the updater and the remover: members are built in order, and both
  // take the root's raw pointer.
  RefPtr<GameNode> root = new GameNode;
  ModifierUpdater updater{root.get()};
  NodeRemover remover{root.get()};
};

TEST_F(ExclamationMarkTest, EachKindBuildsItsHiddenPicture) {
  struct Case {
    int32_t kind;
    int32_t frameCount;
    int32_t height;
    int32_t frameDelay;
    bool hasSign;
    int32_t signX;
    int32_t signY;
  };
  const Case cases[] = {
      {ExclamationMark::OVEN, MARK_FRAMES, MARK_SIDE, 400, true, 25, -116},
      {ExclamationMark::STOVE, MARK_FRAMES, MARK_SIDE, 200, true, 11, -55},
      {ExclamationMark::TABLE, 1, TABLE_MARK_H, 0, false, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    ExclamationMark mark;
    mark.create(c.kind);
    Sprite *sprite = mark.getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(mark.getKind(), c.kind);
    EXPECT_EQ(mark.getState(), ExclamationMark::HIDDEN);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getX(), 0);
    EXPECT_EQ(sprite->getY(), 0);
    EXPECT_EQ(sprite->getAnchorKind(), Sprite::ANCHOR_BOTTOM);
    EXPECT_EQ(sprite->getFrameCount(), c.frameCount);
    // For the animated kinds this is the height of one frame, 8, and not that of the whole strip
    // of four.
    EXPECT_EQ(sprite->getHeight(), c.height);
    if (c.hasSign) {
      // The frames lie below one another, so stepping to the next one moves the source down by one
      // frame height.
      EXPECT_EQ(sprite->frameOffsetY, MARK_SIDE);
      ASSERT_EQ(sprite->getModifiers().size(), 1u);
      auto *steps = asKindOf<ModifierFrame>(sprite->getModifiers()[0].get());
      ASSERT_NE(steps, nullptr);
      EXPECT_EQ(steps->delay, c.frameDelay);
      EXPECT_EQ(steps->loopCount, ModifierFrame::ENDLESS);
      Sprite *sign = signOf(mark);
      ASSERT_NE(sign, nullptr);
      EXPECT_EQ(sign->getNextSibling(), nullptr);
      EXPECT_EQ(sign->getX(), c.signX);
      EXPECT_EQ(sign->getY(), c.signY);
    } else {
      EXPECT_TRUE(sprite->getModifiers().empty());
      EXPECT_EQ(sprite->getFirstChild(), nullptr);
    }
  }
}

TEST_F(ExclamationMarkTest, BlinkingTwiceKeepsThePulse) {
  ExclamationMark mark;
  mark.create(ExclamationMark::STOVE);
  mark.attach(root.get(), 40, 50);
  mark.setState(ExclamationMark::BLINKING, BLINK_MS);
  EXPECT_TRUE(mark.getSprite()->isVisible());
  run(500);
  // The pointer stays usable below because the sign keeps this same modifier.
  PulseModifier *pulse = pulseOf(mark);
  ASSERT_NE(pulse, nullptr);
  EXPECT_EQ(pulse->restAlpha, 0);
  EXPECT_EQ(pulse->otherAlpha, 255);
  EXPECT_EQ(pulse->riseBase, 1000);
  EXPECT_EQ(pulse->fallBase, 1000);
  EXPECT_EQ(pulse->totalTime, BLINK_MS);
  int32_t elapsed = pulse->elapsed;
  EXPECT_GT(elapsed, 0);

  // Asking for the state the mark is already in must not start over. The same pulse with an
  // unchanged elapsed time shows that a repeated call leaves the blink running.
  mark.setState(ExclamationMark::BLINKING, BLINK_MS);
  EXPECT_EQ(pulseOf(mark), pulse);
  EXPECT_EQ(pulse->elapsed, elapsed);
}

TEST_F(ExclamationMarkTest, ShownThenBlinkingRestartsThePulse) {
  ExclamationMark mark;
  mark.create(ExclamationMark::OVEN);
  mark.attach(root.get(), 0, 0);
  mark.setState(ExclamationMark::BLINKING, BLINK_MS);
  run(500);

  // SHOWN takes the pulse off the sign and makes the sign fully opaque, whatever alpha the blink
  // had reached after 500 ms.
  mark.setState(ExclamationMark::SHOWN, ExclamationMark::DEFAULT_DURATION);
  EXPECT_TRUE(signOf(mark)->getModifiers().empty());
  EXPECT_EQ(signOf(mark)->getAlpha(), 255);
  EXPECT_EQ(mark.getSprite()->getAlpha(), 255);
  EXPECT_TRUE(mark.getSprite()->isVisible());

  mark.setState(ExclamationMark::BLINKING, BLINK_MS);
  // Fetched anew, since the earlier pulse went away with SHOWN. The state changed in between, so
  // this one starts at 0, unlike a repeated BLINKING.
  PulseModifier *pulse = pulseOf(mark);
  ASSERT_NE(pulse, nullptr);
  EXPECT_EQ(pulse->elapsed, 0);
}

TEST_F(ExclamationMarkTest, StoveBlinkEndsWithTheSignUnseenAndTheMarkShown) {
  ExclamationMark mark;
  mark.create(ExclamationMark::STOVE);
  mark.attach(root.get(), 0, 0);
  mark.setState(ExclamationMark::BLINKING, BLINK_MS);
  // Goes 200 ms past the duration, so the pulse has ended and removed itself. It leaves the sign
  // at its rest alpha of 0, not at the opaque end.
  run(BLINK_MS + 200);
  Sprite *sign = signOf(mark);
  EXPECT_TRUE(sign->getModifiers().empty());
  EXPECT_EQ(sign->getAlpha(), 0);
  EXPECT_TRUE(mark.getSprite()->isVisible());
  // The mark below goes on stepping its frames until the owner hides it.
  EXPECT_EQ(mark.getSprite()->getModifiers().size(), 1u);

  mark.setState(ExclamationMark::HIDDEN, ExclamationMark::DEFAULT_DURATION);
  EXPECT_FALSE(mark.getSprite()->isVisible());
  EXPECT_EQ(sign->getAlpha(), 0);
}

TEST_F(ExclamationMarkTest, AnimatedMarkStepsItsFramesAtItsPace) {
  ExclamationMark mark;
  mark.create(ExclamationMark::OVEN);
  mark.attach(root.get(), 0, 0);
  // The oven's frame delay is 400 ms: after 390 ms frame 0 still shows, and at 410 ms the first
  // step has been made. No state was set, so the frames advance even while the mark is hidden.
  run(390);
  EXPECT_EQ(day_test::shownFrame(*mark.getSprite()), 0);
  run(20);
  EXPECT_EQ(day_test::shownFrame(*mark.getSprite()), 1);
}

TEST_F(ExclamationMarkTest, TableMarkShowsAtItsAlphaAndIsFullAfterHiding) {
  ExclamationMark mark;
  mark.create(ExclamationMark::TABLE);
  mark.getSprite()->setAlpha(100);
  // Without a sign there is nothing to pulse, so BLINKING just makes the picture visible and keeps
  // the alpha of 100 set from outside.
  mark.setState(ExclamationMark::BLINKING, BLINK_MS);
  EXPECT_TRUE(mark.getSprite()->isVisible());
  EXPECT_EQ(mark.getSprite()->getAlpha(), 100);

  mark.setState(ExclamationMark::HIDDEN, ExclamationMark::DEFAULT_DURATION);
  EXPECT_FALSE(mark.getSprite()->isVisible());
  // Once the mark has been hidden, that alpha is forgotten and the picture comes back at 255.
  mark.setState(ExclamationMark::SHOWN, ExclamationMark::DEFAULT_DURATION);
  EXPECT_TRUE(mark.getSprite()->isVisible());
  EXPECT_EQ(mark.getSprite()->getAlpha(), 255);
}

TEST_F(ExclamationMarkTest, AnotherStateIsOnlyStored) {
  ExclamationMark mark;
  mark.create(ExclamationMark::STOVE);
  mark.setState(ExclamationMark::SHOWN, ExclamationMark::DEFAULT_DURATION);
  // 7 is none of the known states. It is stored, but the picture and the sign stay as SHOWN left
  // them.
  mark.setState(7, ExclamationMark::DEFAULT_DURATION);
  EXPECT_EQ(mark.getState(), 7);
  EXPECT_TRUE(mark.getSprite()->isVisible());
  EXPECT_EQ(signOf(mark)->getAlpha(), 255);
}

TEST_F(ExclamationMarkTest, AttachMovesThePictureAndTheOwnerTakesItAway) {
  RefPtr<GameNode> first = new GameNode;
  RefPtr<GameNode> second = new GameNode;
  GameNode::appendChild(root.get(), first.get());
  GameNode::appendChild(root.get(), second.get());
  // Held by pointer so that the test can end the mark's life while the tree and the picture live
  // on.
  auto mark = std::make_unique<ExclamationMark>();
  mark->create(ExclamationMark::TABLE);
  RefPtr<Sprite> picture = mark->getSprite();
  mark->attach(first.get(), 5, 6);
  // Attaching a second time takes the picture from its old parent at once, with no removal walk
  // needed, and sets the new position.
  mark->attach(second.get(), -3, -20);
  EXPECT_EQ(first->getFirstChild(), nullptr);
  EXPECT_EQ(picture->getParent(), second.get());
  EXPECT_EQ(picture->getX(), -3);
  EXPECT_EQ(picture->getY(), -20);
  // The mark's, the parent's and ours.
  EXPECT_EQ(picture->referenceCount(), 3);

  mark.reset();
  // The destroyed mark has given up its picture, and this one tick lets the removal walk take it
  // from the parent. The test's own reference is then the last.
  run(FRAME_MS);
  EXPECT_EQ(second->getFirstChild(), nullptr);
  EXPECT_EQ(picture->referenceCount(), 1);
}

TEST_F(ExclamationMarkTest, CreatingAgainReplacesThePicture) {
  ExclamationMark mark;
  mark.create(ExclamationMark::TABLE);
  mark.attach(root.get(), 0, 0);
  // Holding the old picture keeps its memory in use, so the new sprite cannot get the same address
  // and the comparison below means something.
  RefPtr<Sprite> old = mark.getSprite();
  mark.create(ExclamationMark::STOVE);
  EXPECT_NE(mark.getSprite(), old.get());
  run(FRAME_MS);
  EXPECT_EQ(old->getParent(), nullptr);
}

// These two tests do without the fixture, so its SetUp adds no pictures. A known kind still gets a
// sprite, and the state changes work on it.
TEST(ExclamationMarkWithoutPicturesTest, MissingPicturesStillBlink) {
  ExclamationMark mark;
  mark.create(ExclamationMark::OVEN);
  ASSERT_NE(mark.getSprite(), nullptr);
  mark.setState(ExclamationMark::BLINKING, BLINK_MS);
  EXPECT_TRUE(mark.getSprite()->isVisible());
  mark.setState(ExclamationMark::HIDDEN, ExclamationMark::DEFAULT_DURATION);
  EXPECT_FALSE(mark.getSprite()->isVisible());
}

TEST(ExclamationMarkWithoutPicturesTest, UnknownKindBuildsNothing) {
  ExclamationMark mark;
  mark.create(5);
  EXPECT_EQ(mark.getSprite(), nullptr);
  // With no sprite to act on, setState still has to store the state.
  mark.setState(ExclamationMark::SHOWN, ExclamationMark::DEFAULT_DURATION);
  EXPECT_EQ(mark.getState(), ExclamationMark::SHOWN);
}

} // namespace
