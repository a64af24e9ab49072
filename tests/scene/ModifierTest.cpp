/*
 * Checks frame by frame how modifiers change a sprite and when they leave its list. A test builds
 * a Stage, hands it modifiers and calls frame(), which runs the sprite's list once; the getters
 * then give the result, and an empty list means that everything has finished. Timed changes show
 * their start value on the first frame, so a move over 32 ms needs three frames of 16 ms to reach
 * its end.
 */
#include "engine/core/Document.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/CallbackModifier.h"
#include "engine/graphics/ModifierFrame.h"
#include "engine/graphics/MoveModifier.h"
#include "engine/graphics/OrbitModifier.h"
#include "engine/graphics/ResizeModifier.h"
#include "engine/graphics/RotateScaleModifier.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/graphics/VisibilityModifier.h"
#include "engine/graphics/WaitModifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int32_t FRAME = 16;

// A sprite held by the test with a modifier list it runs frame by frame.
struct Stage {
  RefPtr<Sprite> sprite = new Sprite(0, 0, 20, 10);

  // Sets the flags before the node gets the modifier. The node's list keeps it from then on, so no
  // test deletes it; the returned pointer serves to change fields before the first frame and must
  // not be used once the modifier may have finished.
  template <typename M> M *add(M *modifier, uint32_t flags = 0) {
    modifier->flags = flags;
    GameNode::addModifier(sprite.get(), modifier);
    return modifier;
  }
  void frame(int32_t elapsed = FRAME) {
    GameNode::runModifiers(sprite.get(), elapsed);
  }
  bool idle() const { return sprite->getModifiers().empty(); }
};

TEST(AlphaFadeModifier, FadesAt16MillisecondFrames) {
  struct Case {
    int32_t from;
    int32_t to;
    std::vector<int32_t> alphas;
  };
  // Alpha is cut to a whole number, not rounded: after 16 of 100 ms the rise stands at 40.8, shown
  // as 40, and the fall at 214.2, shown as 214. The eighth call, at 112 ms, stops at the end
  // value.
  const Case cases[] = {{0, 255, {0, 40, 81, 122, 163, 204, 244, 255}},
                        {255, 0, {255, 214, 173, 132, 91, 51, 10, 0}}};
  for (const Case &c : cases) {
    Stage stage;
    stage.add(new AlphaFadeModifier(c.from, c.to, 100));
    std::vector<int32_t> shown;
    // The limit of 20 makes the comparison fail instead of the test hanging if the modifier never
    // finishes.
    while (!stage.idle() && shown.size() < 20) {
      stage.frame();
      shown.push_back(stage.sprite->getAlpha());
    }
    EXPECT_EQ(shown, c.alphas) << c.from << " to " << c.to;
  }
}

TEST(AlphaFadeModifier, ZeroDurationSetsTheEndAtOnce) {
  Stage stage;
  stage.add(new AlphaFadeModifier(0, 200, 0));
  stage.frame();
  EXPECT_EQ(stage.sprite->getAlpha(), 200);
  EXPECT_TRUE(stage.idle());
}

TEST(Modifiers, BlockingWaitHoldsBackTheFadeAfterIt) {
  Stage stage;
  stage.sprite->setAlpha(255);
  stage.add(new WaitModifier(600), Modifier::BLOCKING);
  stage.add(new AlphaFadeModifier(255, 0, 100),
            Modifier::REMOVE_TARGET_WHEN_FINISHED);
  int frames = 0;
  // The list holds two modifiers until the wait is over. The wait counts its first frame too, so
  // 600 ms pass in six frames of 100 ms.
  while (stage.sprite->getModifiers().size() == 2) {
    stage.frame(100);
    ++frames;
    EXPECT_EQ(stage.sprite->getAlpha(), 255) << frames;
  }
  EXPECT_EQ(frames, 6);
  for (int i = 0; i < 2; ++i) {
    stage.frame(100);
  }
  EXPECT_EQ(stage.sprite->getAlpha(), 0);
  EXPECT_TRUE(stage.idle());
  EXPECT_TRUE(stage.sprite->isRemoveRequested());
}

TEST(ModifierFrame, LoopCountsOnAThreeFrameLoop) {
  struct Case {
    int32_t loopCount;
    int32_t delay;
    // Frame shown after each call, until the modifier finishes.
    std::vector<int32_t> frames;
  };
  // The call that ends the modifier leaves the last frame standing, hence the repeated 2. A loop
  // count of 0 plays once, like 1. With a delay of 100 the first call shows frame 0; with no delay
  // it already moves on to frame 1.
  const Case cases[] = {
      {1, 100, {0, 1, 2, 2}},
      {0, 100, {0, 1, 2, 2}},
      {2, 100, {0, 1, 2, 0, 1, 2, 2}},
      {1, 0, {1, 2, 2}},
  };
  for (const Case &c : cases) {
    Stage stage;
    stage.sprite->setImage(makeMemorySurface32(30, 10));
    stage.sprite->splitFrames(3, true, true);
    auto *frames = new ModifierFrame();
    frames->loopCount = c.loopCount;
    frames->delay = c.delay;
    stage.add(frames);
    std::vector<int32_t> shown;
    while (!stage.idle() && shown.size() < 20) {
      stage.frame(100);
      shown.push_back(stage.sprite->getCurrentFrame());
    }
    EXPECT_EQ(shown, c.frames) << c.loopCount << " " << c.delay;
  }
}

TEST(ModifierFrame, EndlessLoopsNeverFinishEvenWithoutDelay) {
  // A delay of zero or below must neither end the modifier nor keep a single call from returning.
  for (int32_t delay : {100, 0, -5}) {
    Stage stage;
    stage.sprite->setImage(makeMemorySurface32(30, 10));
    stage.sprite->splitFrames(3, true, true);
    auto *frames = stage.add(new ModifierFrame());
    frames->delay = delay;
    for (int i = 0; i < 50; ++i) {
      stage.frame(100);
    }
    EXPECT_FALSE(stage.idle()) << delay;
  }
}

TEST(ModifierFrame, ReadFromASpriteDescription) {
  RefPtr<Document> document(new Document(""));
  // Two of the three entries are modifiers; the plain GameNode is passed over. The second entry
  // has no attributes and so shows the defaults.
  document->loadText(R"(<root><Sprite id="s"><Vector id="modifiers">
      <ModifierFrame loopcount="3" delay="40"/><ModifierFrame/>
      <GameNode/></Vector></Sprite></root>)");
  RefPtr<Sprite> sprite = new Sprite(&document->findNode("s"));
  ASSERT_EQ(sprite->getModifiers().size(), 2u);
  auto *first = static_cast<ModifierFrame *>(sprite->getModifiers()[0].get());
  auto *second = static_cast<ModifierFrame *>(sprite->getModifiers()[1].get());
  EXPECT_EQ(first->loopCount, 3);
  EXPECT_EQ(first->delay, 40);
  EXPECT_EQ(second->loopCount, ModifierFrame::ENDLESS);
  EXPECT_EQ(second->delay, ModifierFrame::DEFAULT_DELAY);
  EXPECT_EQ(first->getTarget(), sprite.get());
}

TEST(MoveModifier, EndPointArrivesOneFrameAfterTheLastStep) {
  Stage stage;
  stage.add(new MoveModifier(0, 0, 100, 50, 32, false));
  std::vector<std::pair<int32_t, int32_t>> positions;
  // The calls stand at 0, 16 and 32 ms of the move: the halfway one gives 50,25, and only the
  // third reaches the end and empties the list.
  while (!stage.idle()) {
    stage.frame();
    positions.emplace_back(stage.sprite->getX(), stage.sprite->getY());
  }
  EXPECT_EQ(positions, (std::vector<std::pair<int32_t, int32_t>>{
                           {0, 0}, {50, 25}, {100, 50}}));
}

TEST(MoveModifier, ZeroDurationJumpsAndAClearedAxisStays) {
  Stage stage;
  stage.sprite->setY(7);
  auto *move = stage.add(new MoveModifier(0, 0, 30, 40, 0, true));
  move->moveY = false;
  stage.frame();
  EXPECT_EQ(stage.sprite->getX(), 30);
  EXPECT_EQ(stage.sprite->getY(), 7);
  EXPECT_TRUE(stage.idle());
}

TEST(OrbitModifier, RadiusAtAngleZeroLiesRightOfTheCentre) {
  Stage stage;
  // At angle 0 the cosine is 1 and the sine 0, so x = 50 + 100 = 150 and y stays at the centre's
  // 60.
  stage.add(new OrbitModifier(50, 60, 100, 100, 0.0f, 0.0f, 100, 100));
  stage.frame();
  EXPECT_EQ(stage.sprite->getX(), 150);
  EXPECT_EQ(stage.sprite->getY(), 60);
}

TEST(AlphaPulseModifier, TwoCyclesEndAtLowAlpha) {
  Stage stage;
  // With no ramp times alpha jumps: two frames fill a 32 ms hold at 200, two more one at 10. The
  // last low hold is not waited out: the seventh call, at 96 ms, sets 10 and finishes.
  stage.add(new AlphaPulseModifier(10, 200, 0, 0, 32, 32, 2));
  std::vector<int32_t> shown;
  while (!stage.idle() && shown.size() < 20) {
    stage.frame();
    shown.push_back(stage.sprite->getAlpha());
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{200, 200, 10, 10, 200, 200, 10}));
}

TEST(AlphaPulseModifier, NoTimeInAnyPhaseFinishesAtOnce) {
  Stage stage;
  stage.add(new AlphaPulseModifier(10, 200, 0, 0, 0, 0, 0));
  stage.frame();
  EXPECT_TRUE(stage.idle());
  EXPECT_EQ(stage.sprite->getAlpha(), 10);
}

TEST(AlphaPulseModifier, KeepsTheListedSpritesAlive) {
  Stage stage;
  auto *pulse = stage.add(new AlphaPulseModifier(0, 100, 32, 32, 0, 0, 0));
  Sprite *listed = new Sprite(0, 0, 5, 5);
  // The list entry is the only reference, so listed stays valid just as long as the pulse does. On
  // the second frame it is halfway up the 32 ms ramp, at 50, while the target keeps 255 because
  // the pulse acts on the listed sprites instead.
  pulse->sprites.emplace_back(listed);
  EXPECT_EQ(listed->referenceCount(), 1);
  stage.frame();
  stage.frame();
  EXPECT_EQ(listed->getAlpha(), 50);
  EXPECT_EQ(stage.sprite->getAlpha(), 255);
}

TEST(ResizeModifier, EndingAtTheNaturalSizeDropsTheDisplayRect) {
  Stage stage;
  stage.add(new ResizeModifier(40, 20, 20, 10, 32));
  stage.frame();
  ASSERT_NE(stage.sprite->getDisplayRect(), nullptr);
  EXPECT_EQ(stage.sprite->getDisplayRect()->w, 40);
  stage.frame();
  EXPECT_EQ(stage.sprite->getDisplayRect()->w, 30);
  // The end size is the sprite's own 20 x 10, which needs no stretching, so the rect goes away
  // rather than staying at that size.
  stage.frame();
  stage.frame();
  EXPECT_TRUE(stage.idle());
  EXPECT_EQ(stage.sprite->getDisplayRect(), nullptr);
}

TEST(Modifiers, ZeroDurationResizeAndRotationFinishAtOnce) {
  Stage stage;
  stage.add(new ResizeModifier(10, 10, 30, 15, 0));
  stage.add(new RotateScaleModifier(0.0f, 1.5f, 1.0f, 2.0f, 0));
  stage.frame();
  EXPECT_TRUE(stage.idle());
  EXPECT_EQ(*stage.sprite->getDisplayRect(), (Rect{0, 0, 30, 15}));
  EXPECT_FLOAT_EQ(stage.sprite->getRotation(), 1.5f);
  EXPECT_FLOAT_EQ(stage.sprite->scale, 2.0f);
}

TEST(RotateScaleModifier, InterpolatesThenSetsTheEndValues) {
  Stage stage;
  stage.add(new RotateScaleModifier(0.0f, 1.0f, 1.0f, 3.0f, 32));
  stage.frame();
  stage.frame();
  EXPECT_FLOAT_EQ(stage.sprite->getRotation(), 0.5f);
  EXPECT_FLOAT_EQ(stage.sprite->scale, 2.0f);
  stage.frame();
  EXPECT_TRUE(stage.idle());
  EXPECT_FLOAT_EQ(stage.sprite->getRotation(), 1.0f);
  EXPECT_FLOAT_EQ(stage.sprite->scale, 3.0f);
}

TEST(Modifiers, SpriteKindsFinishWithoutActingOnAPlainNode) {
  // Factories, because each modifier goes to a new node that then holds it. ModifierFrame is
  // endless by default, yet here it has to finish too, since a node that is not a Sprite gives it
  // nothing to change.
  std::vector<std::function<Modifier *()>> makers = {
      [] { return new AlphaFadeModifier(0, 255, 100); },
      [] { return new AlphaPulseModifier(0, 255, 10, 10, 10, 10, 0); },
      [] { return new ModifierFrame(); },
      [] { return new ResizeModifier(1, 1, 5, 5, 100); },
      [] { return new RotateScaleModifier(0, 1, 1, 2, 100); },
  };
  for (size_t i = 0; i < makers.size(); ++i) {
    RefPtr<GameNode> node = new GameNode();
    GameNode::addModifier(node.get(), makers[i]());
    GameNode::runModifiers(node.get(), 200);
    GameNode::runModifiers(node.get(), 200);
    EXPECT_TRUE(node->getModifiers().empty()) << i;
  }
}

TEST(WaitModifier, WatchedNodeModifierOrCountdown) {
  Stage watched;
  watched.add(new WaitModifier(32));
  Stage byNode;
  // Waits for the whole list of the watched sprite, including the 48 ms wait added afterwards, and
  // so finishes on frame 3 and not on frame 2.
  byNode.add(new WaitModifier(0, nullptr, watched.sprite.get()));
  auto *watchedModifier = new WaitModifier(48);
  watched.add(watchedModifier);
  Stage byModifier;
  byModifier.add(new WaitModifier(0, watchedModifier));
  Stage byCountdown;
  byCountdown.add(new WaitModifier(0));

  byCountdown.frame();
  EXPECT_TRUE(byCountdown.idle());
  std::vector<int> finishedAt(2, 0);
  for (int frame = 1; frame <= 5; ++frame) {
    // The watched stage runs first, so both waits see its modifiers end within the same frame.
    watched.frame();
    byNode.frame();
    byModifier.frame();
    if (byNode.idle() && finishedAt[0] == 0) {
      finishedAt[0] = frame;
    }
    if (byModifier.idle() && finishedAt[1] == 0) {
      finishedAt[1] = frame;
    }
  }
  EXPECT_EQ(finishedAt, (std::vector<int>{3, 3}));
}

TEST(VisibilityModifier, HideShowAndToggle) {
  struct Case {
    int32_t kind;
    bool before;
    bool after;
  };
  // Kind 0 turns the current state around, so it is tried from both.
  const Case cases[] = {{VisibilityModifier::HIDE, true, false},
                        {VisibilityModifier::SHOW, false, true},
                        {0, true, false},
                        {0, false, true}};
  for (const Case &c : cases) {
    Stage stage;
    stage.sprite->setVisible(c.before);
    stage.add(new VisibilityModifier(c.kind));
    stage.frame();
    EXPECT_EQ(stage.sprite->isVisible(), c.after) << c.kind;
    EXPECT_TRUE(stage.idle());
  }
}

TEST(CallbackModifier, CallsOnceWithContextAndTarget) {
  Stage stage;
  std::vector<GameNode *> calls;
  stage.add(new CallbackModifier(&calls, [](void *context, GameNode *target) {
    static_cast<std::vector<GameNode *> *>(context)->push_back(target);
  }));
  stage.frame();
  stage.frame();
  EXPECT_EQ(calls, (std::vector<GameNode *>{stage.sprite.get()}));
}

} // namespace
