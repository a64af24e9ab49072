/*
 * Checks sprites by their numbers and by their pixels. Anchors, animation frames, display rect and
 * hit test are read through the sprite itself, while drawing goes to a small Target canvas whose
 * touched area and colours are examined. strip() supplies images with one colour per frame, so a
 * wrong frame shows as a wrong colour. The last test uses sprites that log instead of drawing, to
 * see the order and the canvas origins of a render walk.
 */
#include "engine/graphics/Sprite.h"
#include "engine/core/Document.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/RenderTask.h"
#include "engine/graphics/SurfaceFactory.h"
#include "tests/support/DrawTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drops the top byte, so that comparisons look at the colour channels and not at alpha.
constexpr uint32_t COLOUR = 0x00FFFFFFu;
constexpr uint32_t RED = 0xFFFF0000u;
constexpr uint32_t GREEN = 0xFF00FF00u;

// A w x h image whose columns are cut into `frames` vertical bands, band k
// coloured colours[k].
RefPtr<MemorySurface32> strip(int32_t w, int32_t h,
                              const std::vector<uint32_t> &colours) {
  RefPtr<MemorySurface32> image = makeMemorySurface32(w, h);
  // Columns left over by this division go to the last band: 100 columns in 3 colours make bands of
  // 33, and column 99 gives 99 / 33 = 3, held down to 2. The list must be neither empty nor longer
  // than w, since the band is divided by later.
  int32_t band = w / static_cast<int32_t>(colours.size());
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      image->pixelWords()[image->pixelIndex(x, y)] =
          colours[static_cast<size_t>(std::min<int32_t>(
              x / band, static_cast<int32_t>(colours.size()) - 1))];
    }
  }
  return image;
}

struct Target : DrawTarget {
  Target() : DrawTarget(80, 60) {}
};

TEST(SpriteAnchor, OffsetsOfEveryKindOnA33By20Sprite) {
  struct Case {
    int32_t kind;
    float x;
    float y;
  };
  // Kinds run row by row through a 3 x 3 grid: kind % 3 counts half widths and kind / 3 half
  // heights. Kind 5 gives 2 * 16.5 = 33 and 1 * 10 = 10.
  const Case cases[] = {{0, 0, 0},  {1, 16.5f, 0},  {2, 33, 0},
                        {3, 0, 10}, {4, 16.5f, 10}, {5, 33, 10},
                        {6, 0, 20}, {7, 16.5f, 20}, {8, 33, 20}};
  for (const Case &c : cases) {
    RefPtr<Sprite> sprite = new Sprite(0, 0, 33, 20);
    sprite->setAnchorKind(c.kind);
    EXPECT_FLOAT_EQ(sprite->getAnchorOffsetX(), c.x) << c.kind;
    EXPECT_FLOAT_EQ(sprite->getAnchorOffsetY(), c.y) << c.kind;
  }
}

TEST(SpriteAnchor, CentreDrawsTheCornerAtTheEvenNeighbour) {
  Target target;
  RefPtr<Sprite> sprite = new Sprite(40, 30, strip(33, 20, {RED}).get());
  sprite->setAnchorKind(Sprite::ANCHOR_CENTER);
  sprite->draw(target.canvas.get());
  // The corner lies at 40 - 16.5 = 23.5, halfway between two pixels, and goes to the even 24;
  // vertically 30 - 10 = 20 needs no rounding.
  EXPECT_EQ(target.drawnArea(), (Rect{24, 20, 33, 20}));
  EXPECT_FALSE(sprite->dirty);
}

TEST(SpriteAnchor, WidthChangeRecomputesNamedAnchorsButKeepsCustomOnes) {
  RefPtr<Sprite> named = new Sprite(0, 0, 10, 10);
  named->setAnchorKind(Sprite::ANCHOR_BOTTOM_RIGHT);
  named->setWidth(30);
  EXPECT_FLOAT_EQ(named->getAnchorOffsetX(), 30.0f);

  RefPtr<Document> document(new Document(""));
  document->loadText(R"(<root><Sprite id="s" width="10" height="10"
      anchorpoint_x="3.5" anchorpoint="center"/></root>)");
  // One anchor coordinate is enough to make the anchor custom and to outweigh the named centre;
  // the y that is not given becomes 0.
  RefPtr<Sprite> custom = new Sprite(&document->findNode("s"));
  EXPECT_EQ(custom->getAnchorKind(), Sprite::ANCHOR_CUSTOM);
  custom->setWidth(30);
  EXPECT_FLOAT_EQ(custom->getAnchorOffsetX(), 3.5f);
  EXPECT_FLOAT_EQ(custom->getAnchorOffsetY(), 0.0f);
}

TEST(SpriteDescription, FrameKeysAndAnimationSetUp) {
  RefPtr<Document> document(new Document(""));
  document->loadText(R"(<root>
      <Sprite id="strip" width="90" height="30" framecount="3"
          framewrapstyle="switch" reverseframes="true" initanimation="true"
          horizontalframelayout="true" alpha="7" color="#FF8000"/>
      <Sprite id="odd" framewrapstyle="sideways" anchorpoint="middle"
          framecount="0" initanimation="true"/></root>)");
  // From here on strip is the sprite and hides the helper function of that name. Its width is that
  // of one frame, 90 / 3 = 30.
  RefPtr<Sprite> strip = new Sprite(&document->findNode("strip"));
  EXPECT_EQ(strip->wrapStyle, Sprite::WRAP_SWITCH);
  EXPECT_EQ(strip->reverse, 1);
  EXPECT_EQ(strip->getWidth(), 30);
  EXPECT_EQ(*strip->getSourceRect(), (Rect{0, 0, 30, 30}));
  EXPECT_EQ(strip->getAlpha(), 7);
  EXPECT_EQ(strip->getColor(), 0xFF8000u);

  // Unknown words and a frame count of 0 fall back to looping, the top left anchor and a single
  // frame.
  RefPtr<Sprite> odd = new Sprite(&document->findNode("odd"));
  EXPECT_EQ(odd->wrapStyle, Sprite::WRAP_LOOP);
  EXPECT_EQ(odd->getAnchorKind(), Sprite::ANCHOR_TOP_LEFT);
  EXPECT_EQ(odd->getFrameCount(), 1);
}

TEST(SpriteFrames, SplitFramesCutsTheStrip) {
  RefPtr<Sprite> sprite = new Sprite(0, 0, makeMemorySurface32(100, 40));
  // 100 / 3 gives frames of 33 and leaves one column unused; frame 2 starts at 2 * 33 = 66.
  sprite->splitFrames(3, true, true);
  EXPECT_EQ(sprite->getWidth(), 33);
  EXPECT_EQ(*sprite->getSectionRect(), (Rect{0, 0, 33, 40}));
  EXPECT_EQ(sprite->frameOffsetX, 33);
  EXPECT_EQ(sprite->frameOffsetY, 0);
  EXPECT_EQ(*sprite->getSourceRect(), (Rect{0, 0, 33, 40}));
  sprite->setFrame(2);
  EXPECT_EQ(*sprite->getSourceRect(), (Rect{66, 0, 33, 40}));

  // A count of -1 keeps the three frames. The cut starts again from the whole image, so the width
  // is back at 100 and the height is 40 / 3 = 13.
  sprite->splitFrames(-1, false, true);
  EXPECT_EQ(sprite->getFrameCount(), 3);
  EXPECT_EQ(*sprite->getSectionRect(), (Rect{0, 0, 100, 13}));
}

TEST(SpriteFrames, CountsThatLeaveNoFrameNeverDivideByZero) {
  RefPtr<Sprite> sprite = new Sprite(0, 0, makeMemorySurface32(100, 40));
  sprite->splitFrames(0, true, true);
  EXPECT_EQ(sprite->getFrameCount(), 1);
  EXPECT_EQ(*sprite->getSectionRect(), (Rect{0, 0, 100, 40}));

  // Written straight to the field, because splitFrames turns 0 into 1 and would hide this case.
  sprite->frameCount = 0;
  sprite->nextFrame();
  EXPECT_EQ(sprite->getCurrentFrame(), 0);
}

TEST(SpriteFrames, FrameIndexStaysInsideTheStrip) {
  RefPtr<Sprite> sprite = new Sprite(0, 0, makeMemorySurface32(100, 40));
  sprite->splitFrames(4, true, true);
  sprite->setFrame(9);
  EXPECT_EQ(sprite->getCurrentFrame(), 3);
  EXPECT_EQ(*sprite->getSourceRect(), (Rect{75, 0, 25, 40}));
  sprite->setFrame(-2);
  EXPECT_EQ(sprite->getCurrentFrame(), 0);
}

TEST(SpriteFrames, NextFrameByWrapStyle) {
  struct Case {
    const char *what;
    int32_t style;
    int32_t reverse;
    int32_t startFrame;
    std::vector<int32_t> expected;
  };
  // Switching turns round at both ends without showing an end frame twice. Playing once goes from
  // the last frame to 0 when forwards, and stays at 0 when backwards.
  const Case cases[] = {
      {"loop", Sprite::WRAP_LOOP, 0, 0, {1, 2, 3, 0, 1}},
      {"loop backwards", Sprite::WRAP_LOOP, 1, 1, {0, 3, 2}},
      {"switch", Sprite::WRAP_SWITCH, 0, 0, {1, 2, 3, 2, 1, 0, 1}},
      {"once", Sprite::WRAP_ONCE, 0, 1, {2, 3, 0}},
      {"once backwards", Sprite::WRAP_ONCE, 1, 0, {0, 0}},
  };
  for (const Case &c : cases) {
    RefPtr<Sprite> sprite = new Sprite(0, 0, makeMemorySurface32(40, 10));
    sprite->splitFrames(4, true, true);
    sprite->wrapStyle = c.style;
    sprite->reverse = c.reverse;
    sprite->setFrame(c.startFrame);
    std::vector<int32_t> shown;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      sprite->nextFrame();
      shown.push_back(sprite->getCurrentFrame());
    }
    EXPECT_EQ(shown, c.expected) << c.what;
  }
}

TEST(SpriteDraw, PlainPathDrawsOnlyTheCurrentFrame) {
  Target target;
  RefPtr<Sprite> sprite = new Sprite(5, 5, strip(20, 10, {RED, GREEN}).get());
  sprite->splitFrames(2, true, true);
  sprite->setFrame(1);
  sprite->draw(target.canvas.get());
  EXPECT_EQ(target.drawnArea(), (Rect{5, 5, 10, 10}));
  EXPECT_EQ(target.at(5, 5) & COLOUR, GREEN & COLOUR);
}

TEST(SpriteDraw, ScaledAnimatedSpriteDrawsItsCurrentFrameNotTheStrip) {
  Target target;
  RefPtr<Sprite> sprite = new Sprite(5, 5, strip(20, 10, {RED, GREEN}).get());
  sprite->splitFrames(2, true, true);
  sprite->setFrame(1);
  sprite->pivotKind = Sprite::ANCHOR_TOP_LEFT;
  sprite->setWidth(10);
  sprite->scale = 2.0f;
  sprite->draw(target.canvas.get());
  Rect area = target.drawnArea();
  EXPECT_EQ(area.w, 20);
  EXPECT_EQ(area.h, 20);
  for (int32_t y = area.y; y < area.y + area.h; ++y) {
    for (int32_t x = area.x; x < area.x + area.w; ++x) {
      // Red could only come from the first frame. ASSERT stops at the first such pixel, where
      // EXPECT could report up to 400.
      ASSERT_EQ(target.at(x, y) & RED & COLOUR, 0u) << x << "," << y;
    }
  }
}

TEST(SpriteDraw, WithoutAnImageNothingIsDrawnAndDirtyClears) {
  Target target;
  RefPtr<Sprite> sprite = new Sprite(0, 0, 10, 10);
  sprite->draw(target.canvas.get());
  EXPECT_FALSE(sprite->dirty);
  EXPECT_EQ(target.drawnArea(), Rect{});
}

TEST(SpriteDraw, ClipAndAlphaAreRestoredAfterDrawing) {
  Target target;
  RefPtr<Sprite> sprite = new Sprite(0, 0, strip(20, 20, {RED}).get());
  sprite->setClipRect(0, 0, 5, 5);
  sprite->setAlpha(128);
  Rect clipBefore = target.canvas->getClip();
  sprite->draw(target.canvas.get());
  EXPECT_EQ(target.drawnArea(), (Rect{0, 0, 5, 5}));
  // Left changed, the clip and the alpha of 128 would also apply to whatever is drawn next on this
  // canvas.
  EXPECT_EQ(target.canvas->getClip(), clipBefore);
  EXPECT_EQ(target.canvas->getAlpha(), 255);
}

TEST(SpriteDisplayRect, MovingAStretchedSpriteResetsItToTheNaturalSize) {
  RefPtr<Sprite> sprite = new Sprite(10, 10, 20, 10);
  sprite->setAnchorKind(Sprite::ANCHOR_CENTER);
  sprite->setDisplaySize(40, 20);
  // The anchor follows the display size: 10 - 40 / 2 = -10 and 10 - 20 / 2 = 0. After the move the
  // natural 20 x 10 counts again: 50 - 10 = 40 and 10 - 5 = 5.
  EXPECT_EQ(*sprite->getDisplayRect(), (Rect{-10, 0, 40, 20}));
  sprite->setX(50);
  EXPECT_EQ(*sprite->getDisplayRect(), (Rect{40, 5, 20, 10}));
}

TEST(SpriteHitTest, FrameEdgesAndAncestors) {
  RefPtr<GameNode> parent = new GameNode();
  parent->setX(100);
  auto *sprite = new Sprite(10, 20, 33, 20);
  GameNode::appendChild(parent.get(), sprite);
  sprite->setAnchorKind(Sprite::ANCHOR_CENTER);
  // Neither hiding a sprite nor an alpha of 0 takes it out of the hit test.
  sprite->setVisible(false);
  sprite->setAlpha(0);
  struct Case {
    int32_t x, y;
    bool inside;
  };
  // The left edge is 100 + 10 - 16.5 = 93.5, taken as 94, and the top is 20 - 10 = 10. The far
  // edges are outside: 94 + 33 = 127 and 10 + 20 = 30.
  const Case cases[] = {{94, 10, true},  {126, 29, true}, {127, 10, false},
                        {94, 30, false}, {93, 10, false}, {94, 9, false}};
  for (const Case &c : cases) {
    EXPECT_EQ(sprite->containsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;
  }
}

// Records the order in which sprites are drawn and where the canvas origin
// stood for each.
class RecordingSprite : public Sprite {
public:
  RecordingSprite(const char *label, std::vector<std::string> &log)
      : Sprite(0, 0, 1, 1), log(log) {
    name = label;
  }
  void draw(Canvas *canvas) override {
    log.push_back(name + "@" + std::to_string(canvas->getOriginX()) + "," +
                  std::to_string(canvas->getOriginY()));
  }

private:
  std::vector<std::string> &log;
};

TEST(RenderWalk, DrawsParentsFirstAndSkipsHiddenAndFlaggedSubtrees) {
  Target target;
  std::vector<std::string> log;
  RefPtr<GameNode> root = new GameNode();
  auto *group = new GameNode();
  group->setX(10);
  group->setY(20);
  GameNode::appendChild(root.get(), group);
  auto *suspended = new RecordingSprite("suspended", log);
  // Suspension does not keep a sprite or its children from being drawn.
  suspended->suspended = true;
  suspended->setX(5);
  GameNode::appendChild(group, suspended);
  GameNode::appendChild(suspended, new RecordingSprite("inner", log));
  auto *hidden = new RecordingSprite("hidden", log);
  hidden->setVisible(false);
  GameNode::appendChild(group, hidden);
  GameNode::appendChild(hidden, new RecordingSprite("under-hidden", log));
  auto *flagged = new RecordingSprite("flagged", log);
  GameNode::appendChild(group, flagged);
  flagged->setRemoveRequested(true);
  GameNode::appendChild(group, new RecordingSprite("last", log));

  RenderTask::renderWalk(target.canvas.get(), root.get(), root.get());
  // The origin adds up the ancestors' positions without the sprite's own: suspended sees 10,20 and
  // only its child the extra 5. That last sees 10,20 again shows that the 5 was taken back.
  EXPECT_EQ(log, (std::vector<std::string>{"suspended@10,20", "inner@15,20",
                                           "last@10,20"}));
  EXPECT_EQ(target.canvas->getOriginX(), 0);
  EXPECT_EQ(target.canvas->getOriginY(), 0);
}

} // namespace
