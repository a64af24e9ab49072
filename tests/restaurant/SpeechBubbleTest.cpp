#include "game/restaurant/SpeechBubble.h"

#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/RenderTask.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/GameController.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char *PICTURES = "SECTION_LUNCHROOMDEFAULT";
// Milliseconds a frame lasts. The times used below are multiples of it, so an expected change
// falls exactly on the end of a frame.
constexpr int32_t FRAME = 10;
constexpr int32_t CORNER = 12;
// The edge and middle pieces are repeated at this step, so the framed area grows 4 px at a time.
constexpr int32_t EDGE_STEP = 4;
constexpr int32_t POINTER_W = 20;
constexpr int32_t POINTER_H = 10;
constexpr int32_t OVERLAP = 3;
constexpr int32_t ICON = 30;
constexpr int32_t THINK_X = 11;
constexpr int32_t THINK_Y = -6;
constexpr int32_t MARK_W = 24;
constexpr int32_t MARK_H = 28;
constexpr int32_t BUBBLE_X = 400;
constexpr int32_t BUBBLE_Y = 300;

// The pictures read back by pixel have colours of their own, so a single pixel tells which of them
// was drawn there.
constexpr uint32_t TOP_LEFT_PIXEL = 0xFF101010u;
constexpr uint32_t TOP_PIXEL = 0xFF202020u;
constexpr uint32_t TOP_RIGHT_PIXEL = 0xFF303030u;
constexpr uint32_t MIDDLE_PIXEL = 0xFFF0F0E0u;
constexpr uint32_t POINTER_PIXEL = 0xFF505050u;
constexpr uint32_t APPLE_PIXEL = 0xFFC03030u;
constexpr uint32_t BREAD_PIXEL = 0xFFC0A030u;
constexpr uint32_t BLANK_PIXEL = 0xFFE0E0E0u;
constexpr uint32_t MONEY_PIXEL = 0xFF30A040u;
constexpr uint32_t MARK_PIXELS[4] = {0xFF000001u, 0xFF000002u, 0xFF000003u,
                                     0xFF000004u};

struct Picture {
  const char *name;
  int32_t width;
  int32_t height;
  uint32_t pixel;
};

const std::vector<Picture> PIECES = {
    {"SPEECHBUBBLE_TOPLEFT", CORNER, CORNER, TOP_LEFT_PIXEL},
    {"SPEECHBUBBLE_TOP", EDGE_STEP, CORNER, TOP_PIXEL},
    {"SPEECHBUBBLE_TOPRIGHT", CORNER, CORNER, TOP_RIGHT_PIXEL},
    {"SPEECHBUBBLE_LEFT", CORNER, EDGE_STEP, 0xFF404040u},
    {"SPEECHBUBBLE_MIDDLE", EDGE_STEP, EDGE_STEP, MIDDLE_PIXEL},
    {"SPEECHBUBBLE_RIGHT", CORNER, EDGE_STEP, 0xFF606060u},
    {"SPEECHBUBBLE_BOTTOMLEFT", CORNER, CORNER, 0xFF707070u},
    {"SPEECHBUBBLE_BOTTOM", EDGE_STEP, CORNER, 0xFF808080u},
    {"SPEECHBUBBLE_BOTTOMRIGHT", CORNER, CORNER, 0xFF909090u},
    {"SPEECHBUBBLE_POINTY", POINTER_W, POINTER_H, POINTER_PIXEL},
};

const std::vector<Picture> ICONS = {
    {"ICON_APPLE", ICON, ICON, APPLE_PIXEL},
    {"ICON_BREAD", ICON, ICON, BREAD_PIXEL},
    {"ICON_BLANK", ICON, ICON, BLANK_PIXEL},
    {"ICON_PAYMONEY", ICON, ICON, MONEY_PIXEL},
    {"ICON_QUESTIONMARK_0", MARK_W, MARK_H, MARK_PIXELS[0]},
    {"ICON_QUESTIONMARK_1", MARK_W, MARK_H, MARK_PIXELS[1]},
    {"ICON_QUESTIONMARK_2", MARK_W, MARK_H, MARK_PIXELS[2]},
    {"ICON_QUESTIONMARK_3", MARK_W, MARK_H, MARK_PIXELS[3]},
};

// A picture the test leaves out (null) or makes of another size.
using Replaced = std::map<std::string, RefPtr<MemorySurface32>>;

// The pictures, the tuning and the hub a bubble uses, and a bubble under a
// scene root run through the modifier, render and removal walks with a
// fixed frame time. `now` is the time at the end of the last frame.
class BubbleStage {
public:
  explicit BubbleStage(bool pointerCentred = false,
                       const Replaced &replaced = {}) {
    // An entry in replaced goes before the standard picture of that name. A null entry adds
    // nothing at all, so the bubble finds that resource missing.
    for (const std::vector<Picture> *list : {&PIECES, &ICONS}) {
      for (const Picture &picture : *list) {
        auto found = replaced.find(picture.name);
        if (found == replaced.end()) {
          add(picture.name, gui_test::filledSurface(
                                picture.width, picture.height, picture.pixel)
                                .get());
        } else if (found->second) {
          add(picture.name, found->second.get());
        }
      }
    }
    Properties::instance()->setInteger("POINTY_THING_OVERLAP_Y", OVERLAP);
    Properties::instance()->setInteger("THINK_BUBBLE_X", THINK_X);
    Properties::instance()->setInteger("THINK_BUBBLE_Y", THINK_Y);
    // The hub has to exist before pointAt writes to it. Pictures and tuning are in place by now
    // too, so the bubble can read them from its construction on.
    GameController::create();
    pointAt(0, 0);
    bubble = new SpeechBubble(pointerCentred);
    GameNode::appendChild(root.get(), bubble.get());
    bubble->setPosition(BUBBLE_X, BUBBLE_Y);
  }
  // The bubble leaves the scene and is let go before the hub whose pointer it reads is released.
  ~BubbleStage() {
    GameNode::detach(bubble.get());
    bubble->release();
    bubble.reset();
    GameController::releaseInstance();
  }
  // The destructor releases the shared GameController, so a copied stage would release it a second
  // time.
  BubbleStage(const BubbleStage &) = delete;
  BubbleStage &operator=(const BubbleStage &) = delete;

  void add(const std::string &name, RefCounted *payload) {
    resources.add(PICTURES, name, payload);
  }
  // Returns the registered surface itself, so tests can compare pointers to tell which picture a
  // sprite shows.
  Surface *picture(const std::string &name) {
    return static_cast<Surface *>(
        ResourceManager::instance()->getResource(name, PICTURES));
  }
  void pointAt(int32_t x, int32_t y) {
    GameController::instance()->pointerX = x;
    GameController::instance()->pointerY = y;
  }
  void frame() {
    // Modifiers move first, then the result is drawn, then finished nodes are taken out, and only
    // then does now advance. After a frame, a test therefore sees the tree without the nodes
    // removed in it, and now is that frame's end.
    updater.update(FRAME);
    RenderTask::renderWalk(canvas.get(), root.get(), root.get());
    remover.update(FRAME);
    now += FRAME;
  }
  void runFor(int32_t milliseconds) {
    // Runs whole frames until the end is reached, so a time that is no multiple of FRAME is
    // rounded up: 155 ms would take 16 frames.
    for (int32_t end = now + milliseconds; now < end;) {
      frame();
    }
  }
  // An order whose icons have finished appearing.
  void showOrder(const std::vector<std::string> &names) {
    // The mode comes first, then the items, then the picture made from them; the 310 ms that
    // follow are 31 frames.
    bubble->show(SpeechBubble::ORDER);
    bubble->layoutOrder(names);
    bubble->rebuild();
    runFor(APPEARED_MS);
  }
  // The images of the content icons, in order.
  std::vector<Surface *> contentImages() const {
    std::vector<Surface *> images;
    for (const RefPtr<Sprite> &sprite : bubble->getContent()) {
      images.push_back(sprite->getImage());
    }
    return images;
  }
  // Reads the full-size picture, which must exist: a bubble without a picture has null here, and
  // the call would dereference it.
  uint32_t fullPixel(int32_t x, int32_t y) const {
    auto *full =
        static_cast<MemorySurface32 *>(bubble->getPicture(0)->getImage());
    return gui_test::pixelAt(*full, x, y);
  }
  // Answers the index of the one visible size, 0 for full and 3 for the smallest, or -1 if none is
  // visible. All sizes must exist, since each is dereferenced.
  int32_t visibleSize() const {
    int32_t shown = -1;
    for (int32_t size = 0; size < SpeechBubble::PICTURE_SIZES; ++size) {
      if (bubble->getPicture(size)->isVisible()) {
        EXPECT_EQ(shown, -1) << "two sizes shown";
        shown = size;
      }
    }
    return shown;
  }
  int32_t childCount(const GameNode &node) const {
    int32_t count = 0;
    for (GameNode *child = node.getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      ++count;
    }
    return count;
  }

  // An icon appears for 300 ms and shows in the frame after.
  static constexpr int32_t APPEARED_MS = 310;

  // The order of these members matters: the updater and the remover are built from root, and the
  // canvas from screen, so root and screen must come first.
  gui_test::ResourceScope resources;
  RefPtr<GameNode> root = new GameNode;
  ModifierUpdater updater{root.get()};
  NodeRemover remover{root.get()};
  RefPtr<MemorySurface32> screen = new MemorySurface32(800, 600);
  RefPtr<Canvas> canvas = screen->createCanvas();
  RefPtr<SpeechBubble> bubble;
  int32_t now = 0;
};

// A pair of pixels that compares by value, so whole vectors of places can be checked at once. The
// size table below uses it for width and height too.
struct Place {
  int32_t x;
  int32_t y;
  bool operator==(const Place &) const = default;
};

std::vector<Place> contentPlaces(const SpeechBubble &bubble) {
  std::vector<Place> places;
  for (const RefPtr<Sprite> &sprite : bubble.getContent()) {
    places.push_back({sprite->getX(), sprite->getY()});
  }
  return places;
}

// pointerX is the column inside the full picture where the pointer piece is expected to begin: 12
// when it stands by the left corner, 72 / 2 - 20 / 2 = 26 when centred.
struct PointerCase {
  bool centred;
  int32_t pointerX;
};

} // namespace

TEST(SpeechBubble, ThreeIconsLieTwoToARowInsideTheFramedPicture) {
  // The frame: 12 + 48 + 12 wide; 12 + 48 + 12 high over the pointer.
  constexpr int32_t W = 72;
  constexpr int32_t H = 82;
  for (const PointerCase &c :
       {PointerCase{false, CORNER}, PointerCase{true, W / 2 - POINTER_W / 2}}) {
    SCOPED_TRACE(c.centred);
    BubbleStage stage(c.centred);
    SpeechBubble &bubble = *stage.bubble;
    stage.showOrder({"APPLE", "BREAD", "APPLE"});

    // Icons of 30 px stand 32 px apart, which leaves a gap of 2, and the third one begins a new
    // row.
    EXPECT_EQ(contentPlaces(bubble),
              (std::vector<Place>{{0, 0}, {32, 0}, {0, 32}}));
    // The icons span 30 + 2 + 30 = 62 px, but the content counts 7 less on each side: 62 - 14 =
    // 48. The icons thus reach over the frame's border.
    EXPECT_EQ(bubble.getContentWidth(), 48);
    EXPECT_EQ(bubble.getContentHeight(), 48);
    // The content starts 7 px before the inner edge of the corner, at 12 - 7 = 5, and ends at 5 +
    // 62 = 67, which leaves 5 px on the right as well.
    EXPECT_EQ(bubble.getContentNode()->getX(), CORNER - 7);
    EXPECT_EQ(bubble.getContentNode()->getY(), CORNER - 7);

    Sprite *full = bubble.getPicture(0);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getWidth(), W);
    EXPECT_EQ(full->getHeight(), H);
    EXPECT_EQ(full->getX(), -W / 2);
    EXPECT_EQ(full->getY(), -H);
    // The overlay's origin falls on the content's origin inside the picture, at (-31, -77) from
    // the bubble, so an animated icon can use the same coordinates as the icon it covers.
    EXPECT_EQ(bubble.getOverlay()->getX(), 5 - W / 2);
    EXPECT_EQ(bubble.getOverlay()->getY(), 5 - H);
    // 86, 73 and 60 percent, truncated.
    const Place sizes[] = {{61, 70}, {52, 59}, {43, 49}};
    // Worked for 86 percent: 72 gives 61.92 and so 61, 82 gives 70.52 and so 70. Each size is
    // centred and stands on the bubble's origin, so shrinking keeps the foot in place.
    for (int32_t size = 1; size < SpeechBubble::PICTURE_SIZES; ++size) {
      Sprite *smaller = bubble.getPicture(size);
      ASSERT_NE(smaller, nullptr);
      EXPECT_EQ(smaller->getWidth(), sizes[size - 1].x);
      EXPECT_EQ(smaller->getHeight(), sizes[size - 1].y);
      // The width is halved as an integer before the sign is applied: 61 / 2 = 30 gives -30.
      EXPECT_EQ(smaller->getX(), -(sizes[size - 1].x / 2));
      EXPECT_EQ(smaller->getY(), -sizes[size - 1].y);
    }
    EXPECT_EQ(stage.visibleSize(), 0);

    EXPECT_EQ(stage.fullPixel(0, 0), TOP_LEFT_PIXEL);
    // Column 56 begins the twelfth and last 4 px step of the top edge, since 48 / 4 = 12.
    EXPECT_EQ(stage.fullPixel(CORNER + 44, 0), TOP_PIXEL);
    EXPECT_EQ(stage.fullPixel(W - 1, 0), TOP_RIGHT_PIXEL);
    // Pixel (59, 59) is the last of the middle area. It lies in the empty fourth slot, so no icon
    // covers it.
    EXPECT_EQ(stage.fullPixel(CORNER + 47, CORNER + 47), MIDDLE_PIXEL);
    // The icons drawn over the frame from (5, 5) on.
    EXPECT_EQ(stage.fullPixel(5, 5), APPLE_PIXEL);
    EXPECT_EQ(stage.fullPixel(5 + 32, 5), BREAD_PIXEL);
    // The last pixel of the third icon: 29 px into it across, and 32 + 29 = 61 px below the top of
    // the content.
    EXPECT_EQ(stage.fullPixel(5 + 29, 5 + 61), APPLE_PIXEL);
    // Between the icons the frame shows.
    EXPECT_EQ(stage.fullPixel(5 + 30, 5), TOP_PIXEL);
    EXPECT_EQ(stage.fullPixel(5 + 31, CORNER + 20), MIDDLE_PIXEL);
    // The pointer overlaps the bottom edge; the rows below it stay clear.
    int32_t pointerTop = H - OVERLAP - POINTER_H;
    // The pointer begins at row 82 - 3 - 10 = 69, three rows up into the bottom edge, which ends
    // at row 71, and its last row is 78.
    EXPECT_EQ(stage.fullPixel(c.pointerX, pointerTop), POINTER_PIXEL);
    EXPECT_EQ(stage.fullPixel(c.pointerX + POINTER_W - 1, H - OVERLAP - 1),
              POINTER_PIXEL);
    EXPECT_NE(stage.fullPixel(c.pointerX + POINTER_W, pointerTop),
              POINTER_PIXEL);
    for (int32_t y = H - OVERLAP; y < H; ++y) {
      EXPECT_EQ(stage.fullPixel(c.pointerX, y) >> 24, 0u);
    }
    // On the screen it stands centred on the bubble's origin.
    EXPECT_EQ(gui_test::pixelAt(*stage.screen, BUBBLE_X - W / 2 + 5,
                                BUBBLE_Y - H + 5) &
                  0xFFFFFFu,
              APPLE_PIXEL & 0xFFFFFFu);
    // Only the current pictures and the overlay remain after rebuilds.
    bubble.rebuild();
    // The pictures replaced by rebuild leave the tree in this frame's removal walk, so the
    // children are counted after it.
    stage.frame();
    EXPECT_EQ(stage.childCount(bubble), SpeechBubble::PICTURE_SIZES + 1);
    // The overlay is the fifth child, after the four pictures, so its icons are drawn over them.
    EXPECT_EQ(bubble.getFirstChild()
                  ->getNextSibling()
                  ->getNextSibling()
                  ->getNextSibling()
                  ->getNextSibling(),
              bubble.getOverlay());
  }
}

// moneyWidth sets the width of the payment icon and so has an effect only in the payment cases.
struct NothingCase {
  const char *what;
  int32_t mode;
  int32_t moneyWidth;
  bool shown;
};

// The limit follows from the 7 px taken off each side: an icon 16 wide leaves a content of 2 and
// is framed, one 15 wide leaves 1 and gives no picture.
TEST(SpeechBubble, ABubbleIsFramedOnlyAroundContentWiderThanOnePixel) {
  const std::vector<NothingCase> cases = {
      {"an order without items", SpeechBubble::ORDER, ICON, false},
      {"hidden", SpeechBubble::HIDDEN, ICON, false},
      {"money 16 wide", SpeechBubble::PAYMENT, 16, true},
      {"money 15 wide", SpeechBubble::PAYMENT, 15, false},
  };
  for (const NothingCase &c : cases) {
    SCOPED_TRACE(c.what);
    BubbleStage stage(
        false, {{"ICON_PAYMONEY",
                 gui_test::filledSurface(c.moneyWidth, ICON, MONEY_PIXEL)}});
    stage.bubble->show(c.mode);
    stage.frame();
    EXPECT_EQ(stage.bubble->getPicture(0) != nullptr, c.shown);
    if (c.shown) {
      // A content 2 px wide is widened to one full step of 4 between the two corners: 12 + 4 + 12
      // = 28.
      EXPECT_EQ(stage.bubble->getPicture(0)->getWidth(), 2 * CORNER + 4);
    }
  }
}

TEST(SpeechBubble, PaymentWaitsUntilTheLastOrderIconHasVanished) {
  BubbleStage stage;
  SpeechBubble &bubble = *stage.bubble;
  stage.showOrder({"APPLE"});
  // With an order icon still present the request is only noted: the mode stays ORDER and the
  // payment is pending.
  bubble.show(SpeechBubble::PAYMENT);
  EXPECT_EQ(bubble.getMode(), SpeechBubble::ORDER);
  EXPECT_TRUE(bubble.isPaymentPending());

  // Wanting no icons starts the apple vanishing. Its item stays in the list until the animation is
  // over, and the pending payment waits for that.
  bubble.layoutOrder({});
  // The vanishing icon counts 500 ms down and goes in the frame after.
  stage.runFor(500);
  EXPECT_EQ(bubble.getMode(), SpeechBubble::ORDER);
  ASSERT_EQ(bubble.getItems().size(), 1u);
  // In this one frame the last item goes, the mode changes and the payment picture is built.
  stage.frame();
  EXPECT_TRUE(bubble.getItems().empty());
  EXPECT_EQ(bubble.getMode(), SpeechBubble::PAYMENT);
  EXPECT_FALSE(bubble.isPaymentPending());
  EXPECT_EQ(stage.contentImages(),
            std::vector<Surface *>{stage.picture("ICON_PAYMONEY")});
  ASSERT_NE(bubble.getPicture(0), nullptr);
  EXPECT_EQ(stage.fullPixel(5, 5), MONEY_PIXEL);
}

// A show call that comes while a payment is pending does not wait for the icons. Even a second
// request for PAYMENT takes effect at once and ends the pending state.
TEST(SpeechBubble, AnyModeWhilePaymentIsPendingSwitchesAtOnce) {
  for (int32_t next : {static_cast<int32_t>(SpeechBubble::HIDDEN),
                       static_cast<int32_t>(SpeechBubble::THINKING),
                       static_cast<int32_t>(SpeechBubble::PAYMENT)}) {
    SCOPED_TRACE(next);
    BubbleStage stage;
    SpeechBubble &bubble = *stage.bubble;
    stage.showOrder({"APPLE"});
    bubble.show(SpeechBubble::PAYMENT);
    bubble.layoutOrder({});
    stage.frame();
    // The one child is the apple's vanishing copy, which proves that an animation is running when
    // the mode changes.
    ASSERT_EQ(stage.childCount(*bubble.getOverlay()), 1);
    bubble.show(next);
    EXPECT_EQ(bubble.getMode(), next);
    EXPECT_FALSE(bubble.isPaymentPending());
    EXPECT_EQ(bubble.getPicture(0) != nullptr, next != SpeechBubble::HIDDEN);
    // The running icon animation goes, the item stays.
    EXPECT_EQ(stage.childCount(*bubble.getOverlay()), 0);
    EXPECT_EQ(bubble.getItems().size(), 1u);
  }
}

TEST(SpeechBubble, OfTwoEqualIconsTheLaterVanishesGrowingAndFading) {
  BubbleStage stage;
  SpeechBubble &bubble = *stage.bubble;
  stage.showOrder({"APPLE", "BREAD", "APPLE"});
  // One apple is still wanted, and the first one in the list keeps its place, so the surplus one
  // at index 2 vanishes. The order of the wanted names does not rearrange the items.
  bubble.layoutOrder({"BREAD", "APPLE"});
  // Bound to the bubble's own list and not a copy, so the size check after the animation sees the
  // item gone.
  const std::vector<BubbleItem> &items = bubble.getItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].state, BubbleItem::SHOWN);
  EXPECT_EQ(items[1].state, BubbleItem::SHOWN);
  EXPECT_EQ(items[2].state, BubbleItem::VANISHING);

  // The vanishing copy stands where the third icon does, seen from the
  // overlay's origin, and drifts up and left while it grows.
  ASSERT_EQ(stage.childCount(*bubble.getOverlay()), 1);
  // Holding a reference keeps the sprite alive after the removal walk, so its last position and
  // alpha can still be read.
  RefPtr<Sprite> vanishing =
      static_cast<Sprite *>(bubble.getOverlay()->getFirstChild());
  EXPECT_EQ(vanishing->getImage(), stage.picture("ICON_APPLE"));
  EXPECT_EQ(vanishing->getX(), 0);
  EXPECT_EQ(vanishing->getY(), 32);
  // Half of the 500 ms, so position, size and alpha must all lie between their start and end
  // values.
  stage.runFor(250);
  EXPECT_LT(vanishing->getX(), 0);
  EXPECT_GT(vanishing->getX(), -5);
  ASSERT_NE(vanishing->getDisplayRect(), nullptr);
  EXPECT_GT(vanishing->getDisplayRect()->w, ICON);
  EXPECT_LT(vanishing->getAlpha(), 255);
  EXPECT_GT(vanishing->getAlpha(), 0);
  // Together with the 250 ms before, this makes 510: the 500 ms of the animation and the one frame
  // in which the copy and its item are removed.
  stage.runFor(260);
  EXPECT_EQ(vanishing->getParent(), nullptr);
  EXPECT_EQ(vanishing->getX(), -5);
  EXPECT_EQ(vanishing->getY(), 27);
  EXPECT_EQ(vanishing->getAlpha(), 0);

  ASSERT_EQ(items.size(), 2u);
  // The two that stay are listed as apple, bread, their old order, although bread was named first.
  EXPECT_EQ(stage.contentImages(),
            (std::vector<Surface *>{stage.picture("ICON_APPLE"),
                                    stage.picture("ICON_BREAD")}));
}

TEST(SpeechBubble, ANewIconShowsBlankUnderItsFadeInFor300Milliseconds) {
  BubbleStage stage;
  SpeechBubble &bubble = *stage.bubble;
  stage.showOrder({"BREAD"});
  bubble.layoutOrder({"BREAD", "APPLE"});
  bubble.rebuild();
  Surface *bread = stage.picture("ICON_BREAD");
  Surface *blank = stage.picture("ICON_BLANK");
  // The new item already takes its slot in the content, but with the blank picture; the apple
  // itself fades in above it on the overlay.
  EXPECT_EQ(stage.contentImages(), (std::vector<Surface *>{bread, blank}));
  ASSERT_EQ(stage.childCount(*bubble.getOverlay()), 1);
  // The held reference lets the test check the sprite after it has left the overlay.
  RefPtr<Sprite> fading =
      static_cast<Sprite *>(bubble.getOverlay()->getFirstChild());
  EXPECT_EQ(fading->getImage(), stage.picture("ICON_APPLE"));
  EXPECT_EQ(fading->getX(), 32);
  EXPECT_EQ(fading->getY(), 0);

  stage.runFor(150);
  // Half of the 300 ms should give an alpha near 255 / 2, about 127, and the bounds leave some 27
  // on either side.
  EXPECT_GT(fading->getAlpha(), 100);
  EXPECT_LT(fading->getAlpha(), 155);
  stage.runFor(150);
  // At exactly 300 ms the blank is still drawn. The next frame swaps in the real icon and removes
  // the fading copy, so the icon is not seen to drop out in between.
  EXPECT_EQ(stage.contentImages(), (std::vector<Surface *>{bread, blank}));
  EXPECT_EQ(stage.fullPixel(5 + 32, 5), BLANK_PIXEL);
  stage.frame();
  EXPECT_EQ(stage.contentImages(),
            (std::vector<Surface *>{bread, stage.picture("ICON_APPLE")}));
  EXPECT_EQ(stage.fullPixel(5 + 32, 5), APPLE_PIXEL);
  EXPECT_EQ(fading->getParent(), nullptr);
  EXPECT_EQ(fading->getAlpha(), 255);
}

TEST(SpeechBubble, TheQuestionMarkStepsThroughItsFourFramesEvery500ms) {
  BubbleStage stage;
  SpeechBubble &bubble = *stage.bubble;
  bubble.show(SpeechBubble::THINKING);
  std::vector<std::pair<int32_t, int32_t>> changes;
  int32_t frame = bubble.getQuestionMarkFrame();
  EXPECT_EQ(frame, 0);
  // 2100 ms cover a whole cycle of 4 x 500 ms and the return to frame 0 at 2000.
  while (stage.now < 2100) {
    stage.frame();
    if (bubble.getQuestionMarkFrame() != frame) {
      frame = bubble.getQuestionMarkFrame();
      changes.emplace_back(stage.now, frame);
    }
    // The picture is the mark itself, unframed.
    ASSERT_NE(bubble.getPicture(0), nullptr);
    EXPECT_EQ(bubble.getPicture(0)->getWidth(), MARK_W);
    // The four marks differ in colour, so this shows that the picture is remade in the very frame
    // in which the index changes.
    EXPECT_EQ(stage.fullPixel(0, 0), MARK_PIXELS[frame]);
  }
  EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{
                         {500, 1}, {1000, 2}, {1500, 3}, {2000, 0}}));
}

TEST(SpeechBubble, AGroupBubbleShrinksInStepsAndComesBackNearThePointer) {
  BubbleStage stage(true);
  SpeechBubble &bubble = *stage.bubble;
  bubble.shrinking = true;
  // Far from the bubble at (400, 300), so the pointer does not hold it at full size.
  stage.pointAt(0, 0);
  stage.showOrder({"APPLE", "BREAD"});
  int32_t width = bubble.getPicture(0)->getWidth();
  int32_t height = bubble.getPicture(0)->getHeight();

  std::vector<std::pair<int32_t, int32_t>> steps;
  int32_t state = 0;
  while (stage.now < 12000) {
    stage.frame();
    if (stage.visibleSize() != state) {
      state = stage.visibleSize();
      steps.emplace_back(stage.now, state);
    }
  }
  // The first step comes after 10 s and the others 150 ms apart. The time runs from the stage's
  // start, so the icons appearing in the first 310 ms do not put it back.
  EXPECT_EQ(steps, (std::vector<std::pair<int32_t, int32_t>>{
                       {10000, 1}, {10150, 2}, {10300, 3}}));

  // Near, bounds included, from 20 px before the origin to 20 px past the
  // full picture's size: one size back a frame.
  stage.pointAt(BUBBLE_X + width + 20, BUBBLE_Y + height + 20);
  // The pointer stands on the outermost corner that still counts. The size comes back by one in
  // each frame, from 3 to 0, and the fourth frame shows that it then stays at 0.
  for (int32_t expected : {2, 1, 0, 0}) {
    stage.frame();
    EXPECT_EQ(stage.visibleSize(), expected);
  }
  // One pixel beyond the left bound, so the bubble counts as left alone. The full wait runs again:
  // 10000 + 150 + 150 = 10300 ms bring it to the smallest size.
  stage.pointAt(BUBBLE_X - 21, BUBBLE_Y);
  stage.runFor(10300);
  EXPECT_EQ(stage.visibleSize(), 3);
  // The same test for the upper bound: 21 px above the origin is too far, so the size does not
  // come back.
  stage.pointAt(BUBBLE_X, BUBBLE_Y - 21);
  stage.frame();
  EXPECT_EQ(stage.visibleSize(), 3);

  // A vanished icon brings the full size back from the next frame on.
  bubble.layoutOrder({"APPLE"});
  stage.runFor(500);
  EXPECT_EQ(bubble.getItems().size(), 2u);
  stage.frame();
  // The pointer is still out of reach, so it is the removed item that sets the state back to 0.
  // The visible picture follows one frame later, and without passing through sizes 2 and 1.
  EXPECT_EQ(bubble.getItems().size(), 1u);
  EXPECT_EQ(bubble.getShrinkState(), 0);
  EXPECT_EQ(stage.visibleSize(), 3);
  stage.frame();
  EXPECT_EQ(stage.visibleSize(), 0);
}

TEST(SpeechBubble, ACustomerBubbleDoesNotShrink) {
  BubbleStage stage;
  stage.showOrder({"APPLE"});
  // Longer than the 10 s after which a bubble with shrinking set takes its first step; here the
  // flag is left as constructed.
  stage.runFor(11000);
  EXPECT_EQ(stage.visibleSize(), 0);
}

struct PositionCase {
  int32_t mode;
  int32_t x;
  int32_t y;
};

TEST(SpeechBubble, SetPositionAddsTheThinkOffsetOnlyWhileThinking) {
  const std::vector<PositionCase> cases = {
      {SpeechBubble::ORDER, 0, -73},
      {SpeechBubble::THINKING, THINK_X, THINK_Y - 73},
      {SpeechBubble::HIDDEN, 0, -73},
      {SpeechBubble::PAYMENT, 0, -73},
  };
  for (const PositionCase &c : cases) {
    SCOPED_TRACE(c.mode);
    BubbleStage stage;
    // The mode has to be set before setPosition, which adds the offset according to the mode of
    // that moment: while thinking, (0, -73) becomes (11, -79).
    stage.bubble->show(c.mode);
    stage.bubble->setPosition(0, -73);
    EXPECT_EQ(stage.bubble->getX(), c.x);
    EXPECT_EQ(stage.bubble->getY(), c.y);
  }
}

TEST(SpeechBubble, AMissingOrEmptyFramePieceLeavesTheIconsUnframed) {
  std::vector<Replaced> table;
  // Leaves out one piece at a time. Even a single absent piece, the pointer included, does away
  // with the whole frame.
  for (const Picture &piece : PIECES) {
    table.push_back({{piece.name, RefPtr<MemorySurface32>()}});
  }
  // These pieces exist but have no width, no height or neither, so they could not fill any length
  // when repeated.
  table.push_back({{"SPEECHBUBBLE_TOP", new MemorySurface32(0, CORNER)}});
  table.push_back({{"SPEECHBUBBLE_LEFT", new MemorySurface32(CORNER, 0)}});
  table.push_back({{"SPEECHBUBBLE_MIDDLE", new MemorySurface32(0, 0)}});
  for (const Replaced &replaced : table) {
    SCOPED_TRACE(replaced.begin()->first);
    BubbleStage stage(false, replaced);
    stage.showOrder({"APPLE", "BREAD", "APPLE"});
    Sprite *full = stage.bubble->getPicture(0);
    ASSERT_NE(full, nullptr);
    // Unframed, the picture is just the icons, 30 + 2 + 30 = 62 each way, with no room for corners
    // or pointer, and the first icon starts at (0, 0).
    EXPECT_EQ(full->getWidth(), 62);
    EXPECT_EQ(full->getHeight(), 62);
    EXPECT_EQ(stage.fullPixel(0, 0), APPLE_PIXEL);
    EXPECT_EQ(stage.fullPixel(32, 0), BREAD_PIXEL);
    // Both the gap between the icons and the empty fourth slot are transparent, as no middle piece
    // lies behind them.
    EXPECT_EQ(stage.fullPixel(30, 0) >> 24, 0u);
    EXPECT_EQ(stage.fullPixel(32, 61) >> 24, 0u);
  }
}

// missing names the picture that is left out; order stays empty for the modes that show no order
// icons.
struct MissingIconCase {
  const char *missing;
  int32_t mode;
  std::vector<std::string> order;
  // The content left, or -1 for no picture.
  int32_t icons;
};

TEST(SpeechBubble, AMissingIconDrawsNothingAndTakesNoRoom) {
  const std::vector<MissingIconCase> cases = {
      {"ICON_APPLE", SpeechBubble::ORDER, {"APPLE", "BREAD", "BREAD"}, 2},
      {"ICON_BREAD", SpeechBubble::ORDER, {"BREAD"}, -1},
      {"ICON_PAYMONEY", SpeechBubble::PAYMENT, {}, -1},
      {"ICON_QUESTIONMARK_0", SpeechBubble::THINKING, {}, -1},
  };
  for (const MissingIconCase &c : cases) {
    SCOPED_TRACE(c.missing);
    BubbleStage stage(false, {{c.missing, RefPtr<MemorySurface32>()}});
    stage.showOrder(c.order);
    stage.bubble->show(c.mode);
    stage.frame();
    if (c.icons < 0) {
      EXPECT_EQ(stage.bubble->getPicture(0), nullptr);
      continue;
    }
    // The two breads move up into the first two slots, as if the apple without a picture were not
    // in the order.
    EXPECT_EQ(contentPlaces(*stage.bubble),
              (std::vector<Place>{{0, 0}, {32, 0}}));
    // Its fade-in and vanishing have nothing to show either.
    stage.bubble->layoutOrder({"BREAD"});
    // One bread is still wanted, so the apple and the other bread vanish. Only the bread has a
    // picture to animate, hence a single child.
    EXPECT_EQ(stage.childCount(*stage.bubble->getOverlay()), 1);
  }
  // A missing blank leaves an appearing icon out until it shows.
  BubbleStage stage(false, {{"ICON_BLANK", RefPtr<MemorySurface32>()}});
  stage.bubble->show(SpeechBubble::ORDER);
  stage.bubble->layoutOrder({"APPLE"});
  stage.bubble->rebuild();
  // The item exists, but with neither its blank nor its own icon to draw yet the content is empty
  // and no picture is made. After 310 ms the apple itself takes the slot.
  EXPECT_TRUE(stage.bubble->getContent().empty());
  EXPECT_EQ(stage.bubble->getPicture(0), nullptr);
  stage.runFor(BubbleStage::APPEARED_MS);
  EXPECT_EQ(stage.bubble->getContent().size(), 1u);
}
