/*
 * Draws a speech bubble as flattened pictures in four sizes, with icon changes animated on an
 * overlay beside them. layoutOrder changes only the items; the pictures follow at the next
 * rebuild, reached through show or update. A rebuild lays the icons out, measures them, builds the
 * frame, flattens all of it and places the result. The content and frame nodes are working
 * material for that, while the pictures and the overlay are the bubble's children. update runs the
 * timers for the items, the question mark and the shrinking.
 */
#include "game/restaurant/SpeechBubble.h"

#include "engine/core/Properties.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/MoveModifier.h"
#include "engine/graphics/Opacity.h"
#include "engine/graphics/ResizeModifier.h"
#include "engine/graphics/Surface.h"
#include "game/day/EffectSupport.h"
#include "game/day/GameSections.h"
#include "game/day/SpriteEffects.h"
#include "game/restaurant/GameController.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char *ICON_PREFIX = "ICON_";
constexpr const char *ICON_BLANK = "ICON_BLANK";
constexpr const char *ICON_PAYMONEY = "ICON_PAYMONEY";
constexpr std::array<const char *, 4> QUESTION_MARKS = {
    "ICON_QUESTIONMARK_0", "ICON_QUESTIONMARK_1", "ICON_QUESTIONMARK_2",
    "ICON_QUESTIONMARK_3"};

enum Piece : size_t {
  TOP_LEFT,
  TOP,
  TOP_RIGHT,
  LEFT,
  MIDDLE,
  RIGHT,
  BOTTOM_LEFT,
  BOTTOM,
  BOTTOM_RIGHT,
  POINTER,
  PIECE_COUNT
};
constexpr std::array<const char *, PIECE_COUNT> PIECE_NAMES = {
    "SPEECHBUBBLE_TOPLEFT",     "SPEECHBUBBLE_TOP",
    "SPEECHBUBBLE_TOPRIGHT",    "SPEECHBUBBLE_LEFT",
    "SPEECHBUBBLE_MIDDLE",      "SPEECHBUBBLE_RIGHT",
    "SPEECHBUBBLE_BOTTOMLEFT",  "SPEECHBUBBLE_BOTTOM",
    "SPEECHBUBBLE_BOTTOMRIGHT", "SPEECHBUBBLE_POINTY"};

constexpr const char *THINK_BUBBLE_X = "THINK_BUBBLE_X";
constexpr const char *THINK_BUBBLE_Y = "THINK_BUBBLE_Y";
constexpr const char *POINTY_THING_OVERLAP_Y = "POINTY_THING_OVERLAP_Y";

// The float times run an item's countdown and the integer ones its animated copy. Each pair must
// stay equal, so that the picture takes an icon over as its copy ends.
constexpr float APPEAR_MS = 300.0f;
constexpr float VANISH_MS = 500.0f;
constexpr int32_t APPEAR_ANIMATION_MS = 300;
constexpr int32_t VANISH_ANIMATION_MS = 500;
constexpr int32_t VANISH_DRIFT = 5;
constexpr int32_t VANISH_GROWTH = 10;

constexpr int32_t ICON_GAP = 2;
constexpr int32_t ICONS_PER_ROW = 2;
// The content reaches this far into the frame's pieces on every side.
constexpr int32_t CONTENT_INSET = 7;
constexpr int32_t CONTENT_SHRINK = 2 * CONTENT_INSET;
constexpr int32_t LEAST_CONTENT_HEIGHT = 25;
// A narrower content is not framed.
constexpr int32_t LEAST_FRAMED_WIDTH = 2;
// The overlay's origin lies this far right of and below the picture's
// top-left corner.
constexpr int32_t OVERLAY_OFFSET = 5;

constexpr int32_t QUESTION_MARK_FRAME_MS = 500;

constexpr std::array<float, SpeechBubble::PICTURE_SIZES> PICTURE_SCALES = {
    1.0f, 0.86f, 0.73f, 0.60f};
constexpr int32_t SMALLEST_SIZE = SpeechBubble::PICTURE_SIZES - 1;
constexpr int32_t SHRINK_DELAY_MS = 10000;
constexpr int32_t SHRINK_STEP_MS = 150;
constexpr int32_t NEAR_MARGIN = 20;

Surface *bubbleImage(const std::string &name) {
  return effectImage(name, GAME_PICTURES_SECTION);
}

int32_t tuning(const char *name) {
  Properties *properties = Properties::instance();
  return properties != nullptr ? properties->getInteger(name) : 0;
}

// Detaching hands over the parent's reference, which is then dropped.
void releaseAllChildren(GameNode *node) {
  while (GameNode *child = node->getFirstChild()) {
    GameNode::detach(child);
    child->release();
  }
}

// The smallest multiple of the step that is at least the length.
int32_t coveringRun(int32_t length, int32_t step) {
  // Rounds up by integer division: length 45 with step 20 gives 64 / 20 * 20 = 60, and 40 stays
  // 40. The step must not be 0, which is one reason buildFrame turns down pieces without a size.
  return length <= 0 ? 0 : (length + step - 1) / step * step;
}

// Icons two to a row, each row below the tallest icon of the one before.
class IconRows {
public:
  // The place of the next icon, which takes that much room.
  std::pair<int32_t, int32_t> place(int32_t width, int32_t height) {
    std::pair<int32_t, int32_t> at{x, y};
    rowHeight = std::max(rowHeight, height);
    // Three icons of 30 by 30 go to (0, 0), (32, 0) and (0, 32): the second fills the row, which
    // sends x back to 0 and moves y on by 30 + 2.
    if (++inRow == ICONS_PER_ROW) {
      x = 0;
      y += rowHeight + ICON_GAP;
      rowHeight = 0;
      inRow = 0;
    } else {
      x += width + ICON_GAP;
    }
    return at;
  }

private:
  int32_t x = 0;
  int32_t y = 0;
  int32_t rowHeight = 0;
  int32_t inRow = 0;
};

} // namespace

SpeechBubble::SpeechBubble(bool pointerCentred)
    : contentNode(new GameNode), overlay(new GameNode), frameNode(new GameNode),
      pointerCentred(pointerCentred), shrinkCountdown(SHRINK_DELAY_MS) {
  GameNode::appendChild(this, overlay.get());
}

SpeechBubble::~SpeechBubble() {
  for (RefPtr<Sprite> &picture : pictures) {
    if (picture) {
      picture->setRemoveRequested(true);
    }
  }
  overlay->setRemoveRequested(true);
}

// Changes the mode, but holds back a step from ORDER to PAYMENT: the first call only marks it
// pending, and update calls again once the last item is gone. A call that finds the mark applies
// its own mode at once, so a second call from elsewhere also ends the wait.
void SpeechBubble::show(int32_t newMode) {
  if (paymentPending) {
    mode = newMode;
    rebuild();
    paymentPending = false;
  } else if (mode == ORDER && newMode == PAYMENT) {
    paymentPending = true;
  } else {
    mode = newMode;
    rebuild();
  }
  // While a payment is pending the mode is still ORDER, so the vanishing icons can play to their
  // end.
  if (mode != ORDER) {
    releaseAllChildren(overlay.get());
  }
}

// Compares the new names with the previous ones copy by copy: each match strikes one entry, so
// added and removed keep only the surplus. Going from tea, tea, soup to tea, cake leaves cake in
// added and tea, soup in removed. New items join the end of the list; removed ones stay in it as
// vanishing until update erases them, which keeps the later icons in place meanwhile.
void SpeechBubble::layoutOrder(const std::vector<std::string> &names) {
  std::vector<std::string> added = names;
  for (const std::string &shown : shownNames) {
    auto struck = std::find(added.begin(), added.end(), shown);
    if (struck != added.end()) {
      added.erase(struck);
    }
  }
  std::vector<std::string> removed = shownNames;
  for (const std::string &name : names) {
    auto struck = std::find(removed.begin(), removed.end(), name);
    if (struck != removed.end()) {
      removed.erase(struck);
    }
  }
  for (const std::string &name : added) {
    items.push_back({name, BubbleItem::APPEARING, APPEAR_MS});
  }
  // Of equal icons the later one goes.
  for (const std::string &name : removed) {
    auto found = std::find_if(
        items.rbegin(), items.rend(), [&name](const BubbleItem &item) {
          return item.state != BubbleItem::VANISHING && item.product == name;
        });
    if (found != items.rend()) {
      // An icon still appearing can be turned round as well; its countdown starts again at the
      // full vanishing time.
      found->state = BubbleItem::VANISHING;
      found->countdown = VANISH_MS;
    }
  }
  startIconAnimations();
  shownNames = names;
}

void SpeechBubble::startIconAnimations() {
  if (mode == PAYMENT) {
    return;
  }
  IconRows rows;
  // The grid runs over settled items too, because an icon's place depends on those before it.
  // buildContent walks the same order, so the animated copies meet the picture's cells as long as
  // the blank icon is as large as the icon it stands for.
  for (BubbleItem &item : items) {
    Surface *icon = bubbleImage(ICON_PREFIX + item.product);
    if (icon == nullptr) {
      // There is nothing to animate, so both flags are set to count the item as handled; its
      // countdown still runs in update.
      item.appearStarted = true;
      item.vanishStarted = true;
      continue;
    }
    auto [x, y] = rows.place(icon->getWidth(), icon->getHeight());
    if (item.state == BubbleItem::APPEARING && !item.appearStarted) {
      RefPtr<Sprite> sprite(new Sprite(x, y, icon));
      sprite->setAlpha(0);
      GameNode::appendChild(overlay.get(), sprite.get());
      // The copy goes when its fade ends, about when update marks the item SHOWN and the rebuilt
      // picture holds the icon itself.
      chainModifier(sprite.get(),
                    new AlphaFadeModifier(0, OPAQUE_ALPHA, APPEAR_ANIMATION_MS),
                    Modifier::REMOVE_TARGET_WHEN_FINISHED);
      item.appearStarted = true;
    } else if (item.state == BubbleItem::VANISHING && !item.vanishStarted) {
      RefPtr<Sprite> sprite(new Sprite(x, y, icon));
      GameNode::appendChild(overlay.get(), sprite.get());
      int32_t w = icon->getWidth();
      int32_t h = icon->getHeight();
      // Moving 5 up and left while growing by 10 ends on the same centre: an icon 40 wide at x 0
      // becomes 50 wide at -5, and its middle is 20 both times.
      chainModifier(sprite.get(),
                    new MoveModifier(x, y, x - VANISH_DRIFT, y - VANISH_DRIFT,
                                     VANISH_ANIMATION_MS, false));
      chainModifier(sprite.get(),
                    new ResizeModifier(w, h, w + VANISH_GROWTH,
                                       h + VANISH_GROWTH, VANISH_ANIMATION_MS));
      chainModifier(sprite.get(),
                    new AlphaFadeModifier(OPAQUE_ALPHA, 0, VANISH_ANIMATION_MS),
                    Modifier::REMOVE_TARGET_WHEN_FINISHED);
      item.vanishStarted = true;
    }
  }
}

// The steps depend on each other: measureContent reads the placed icons, buildFrame the measured
// size, and flatten the frame and the content position that buildFrame sets.
void SpeechBubble::rebuild() {
  releaseAllChildren(frameNode.get());
  releaseAllChildren(contentNode.get());
  content.clear();
  buildContent();
  Extent extent = measureContent();
  // flatten takes the frame node's first child as its base, so the question mark becomes the whole
  // picture. A thinking bubble has no icons, which makes its content 0 - 14 = -14 wide, too narrow
  // for a frame to be built as well.
  if (mode == THINKING) {
    if (Surface *mark = bubbleImage(QUESTION_MARKS[questionMarkFrame])) {
      GameNode::appendChild(frameNode.get(), new Sprite(0, 0, mark));
    }
  }
  bool unframed = false;
  if (contentWidth >= LEAST_FRAMED_WIDTH) {
    if (RefPtr<MemorySurface32> frame = buildFrame()) {
      GameNode::appendChild(frameNode.get(), new Sprite(0, 0, frame.get()));
    } else {
      // Set only when a frame was due and could not be built; a content too narrow for a frame
      // must not be drawn bare.
      unframed = true;
    }
  }
  flatten(unframed, extent);
  placePictures();
}

// A missing icon takes no room.
void SpeechBubble::buildContent() {
  std::vector<Surface *> icons;
  // Refills the countdown that update has run down; a rebuild for another reason leaves a running
  // one alone.
  if (mode == THINKING && questionMarkCountdown <= 0) {
    questionMarkCountdown = QUESTION_MARK_FRAME_MS;
  } else if (mode == ORDER) {
    for (const BubbleItem &item : items) {
      // A moving icon leaves a blank in its cell, so it is not drawn twice while the overlay
      // animates it.
      icons.push_back(bubbleImage(item.state == BubbleItem::SHOWN
                                      ? ICON_PREFIX + item.product
                                      : std::string(ICON_BLANK)));
    }
  } else if (mode == PAYMENT) {
    icons.push_back(bubbleImage(ICON_PAYMONEY));
  }
  IconRows rows;
  for (Surface *icon : icons) {
    if (icon == nullptr) {
      continue;
    }
    auto [x, y] = rows.place(icon->getWidth(), icon->getHeight());
    RefPtr<Sprite> sprite(new Sprite(x, y, icon));
    GameNode::appendChild(contentNode.get(), sprite.get());
    content.push_back(sprite);
  }
}

// Adds the largest x to the largest width, which may come from different icons, so the result can
// pass the right edge but not fall short of it. Icons 40 and 30 wide stand at 0 and 42: the extent
// is 42 + 40 = 82 and contentWidth 82 - 14 = 68. The height counts as at least 25, so
// contentHeight is 11 or more.
SpeechBubble::Extent SpeechBubble::measureContent() {
  int32_t largestX = 0;
  int32_t largestWidth = 0;
  int32_t bottom = 0;
  for (const RefPtr<Sprite> &sprite : content) {
    largestX = std::max(largestX, sprite->getX());
    largestWidth = std::max(largestWidth, sprite->getWidth());
    bottom = std::max(bottom, sprite->getY() + sprite->getHeight());
  }
  contentWidth = largestX + largestWidth - CONTENT_SHRINK;
  contentHeight = std::max(LEAST_CONTENT_HEIGHT, bottom) - CONTENT_SHRINK;
  // The size before the shrink, for the case where flatten draws the icons without a frame.
  return {largestX + largestWidth, bottom};
}

// Null when a piece is missing or has no size: its run could not be tiled.
RefPtr<MemorySurface32> SpeechBubble::buildFrame() {
  std::array<Surface *, PIECE_COUNT> piece{};
  for (size_t i = 0; i < PIECE_COUNT; ++i) {
    piece[i] = bubbleImage(PIECE_NAMES[i]);
    if (piece[i] == nullptr || piece[i]->getWidth() <= 0 ||
        piece[i]->getHeight() <= 0) {
      return nullptr;
    }
  }
  // The top piece sets the step across and the left piece the step down, for the opposite edges
  // and the middle too; pieces of another size would leave gaps or overlap.
  int32_t stepX = piece[TOP]->getWidth();
  int32_t stepY = piece[LEFT]->getHeight();
  // Corners of 20 by 20, steps of 10, a pointer 15 high and a content of 68 by 26 give runs of 70
  // and 30, a frame of 110 by 85 and a bottom edge at 70.
  int32_t runX = coveringRun(contentWidth, stepX);
  int32_t runY = coveringRun(contentHeight, stepY);
  int32_t cornerW = piece[TOP_LEFT]->getWidth();
  int32_t cornerH = piece[TOP_LEFT]->getHeight();
  int32_t pointerH = piece[POINTER]->getHeight();
  int32_t w = cornerW + piece[TOP_RIGHT]->getWidth() + runX;
  int32_t h = cornerH + piece[BOTTOM_LEFT]->getHeight() + runY + pointerH;
  int32_t bottomEdge = h - pointerH;

  RefPtr<MemorySurface32> frame(new MemorySurface32(w, h));
  frame->hasAlpha = true;
  RefPtr<Canvas> canvas(frame->createCanvas());
  // Each piece replaces what lies under it, alpha included.
  auto copy = [&canvas](Surface *image, int32_t x, int32_t y) {
    canvas->copyImage(image, x, y, 0, 0, image->getWidth(), image->getHeight());
  };
  copy(piece[TOP_LEFT], 0, 0);
  copy(piece[TOP_RIGHT], w - piece[TOP_RIGHT]->getWidth(), 0);
  copy(piece[BOTTOM_LEFT], 0, bottomEdge - piece[BOTTOM_LEFT]->getHeight());
  copy(piece[BOTTOM_RIGHT], w - piece[BOTTOM_RIGHT]->getWidth(),
       bottomEdge - piece[BOTTOM_RIGHT]->getHeight());
  for (int32_t s = 0; s < runX; s += stepX) {
    copy(piece[TOP], cornerW + s, 0);
    copy(piece[BOTTOM], piece[BOTTOM_LEFT]->getWidth() + s,
         bottomEdge - piece[BOTTOM]->getHeight());
  }
  for (int32_t t = 0; t < runY; t += stepY) {
    copy(piece[LEFT], 0, cornerH + t);
    copy(piece[RIGHT], w - piece[RIGHT]->getWidth(), cornerH + t);
  }
  for (int32_t s = 0; s < runX; s += stepX) {
    for (int32_t t = 0; t < runY; t += stepY) {
      copy(piece[MIDDLE], cornerW + s, cornerH + t);
    }
  }
  // The pointer covers the bottom edge by the overlap, whose rows below it
  // stay clear.
  int32_t pointerX = pointerCentred ? w / 2 - piece[POINTER]->getWidth() / 2
                                    : piece[LEFT]->getWidth();
  // Copied last, so that it replaces the edge and not the other way round. With an overlap of 0,
  // as when there are no properties, it starts right at the bottom edge; an overlap of 4 in a
  // frame 85 high with a pointer of 15 lifts it to 66.
  copy(piece[POINTER], pointerX, h - tuning(POINTY_THING_OVERLAP_Y) - pointerH);
  // Moves the icons 7 back into the corner piece, half of the 14 that measureContent took off; the
  // other half reaches into the right and bottom pieces.
  contentNode->setX(cornerW - CONTENT_INSET);
  contentNode->setY(cornerH - CONTENT_INSET);
  return frame;
}

// Without frame pieces the icons stand on their own.
void SpeechBubble::flatten(bool unframed, const Extent &extent) {
  // Comes before the early return, so a bubble with nothing to draw loses its old pictures too.
  dropPictures();
  Surface *base = nullptr;
  if (GameNode *first = frameNode->getFirstChild()) {
    // rebuild hangs only sprites in the frame node, which the cast relies on.
    base = static_cast<Sprite *>(first)->getImage();
  }
  int32_t w = extent.width;
  int32_t h = extent.height;
  if (base != nullptr) {
    w = base->getWidth();
    h = base->getHeight();
  } else if (!unframed || content.empty()) {
    // pictures[0] stays empty here, and update and placePictures test for that.
    return;
  } else {
    contentNode->setX(0);
    contentNode->setY(0);
  }
  RefPtr<MemorySurface32> full(new MemorySurface32(w, h));
  full->hasAlpha = true;
  {
    RefPtr<Canvas> canvas(full->createCanvas());
    if (base != nullptr) {
      canvas->copyImage(base, 0, 0, 0, 0, w, h);
    }
    for (const RefPtr<Sprite> &sprite : content) {
      Surface *icon = sprite->getImage();
      int32_t x = contentNode->getX() + sprite->getX();
      int32_t y = contentNode->getY() + sprite->getY();
      if (base != nullptr) {
        canvas->drawImage(icon, x, y);
      } else {
        // Nothing lies under the icon here, so a copy keeps its own alpha unchanged.
        canvas->copyImage(icon, x, y, 0, 0, icon->getWidth(),
                          icon->getHeight());
      }
    }
  }
  pictures[0] = new Sprite(0, 0, full.get());
  for (int32_t size = 1; size < PICTURE_SIZES; ++size) {
    // The cast cuts fractions off: a picture of 100 by 80 gives 86 by 68, 73 by 58 and 60 by 48.
    // The lower bound of 1 keeps a tiny picture from scaling to nothing.
    int32_t sw = std::max(
        1, static_cast<int32_t>(static_cast<float>(w) * PICTURE_SCALES[size]));
    int32_t sh = std::max(
        1, static_cast<int32_t>(static_cast<float>(h) * PICTURE_SCALES[size]));
    RefPtr<MemorySurface32> smaller(new MemorySurface32(sw, sh));
    stretchImageWithAlpha(full.get(), smaller.get(), true);
    pictures[size] = new Sprite(0, 0, smaller.get());
  }
  for (RefPtr<Sprite> &picture : pictures) {
    GameNode::appendChild(this, picture.get());
  }
  // Appended again so that it comes after the new pictures in the child list.
  GameNode::appendChild(this, overlay.get());
  applyShrinkVisibility();
}

// The pictures are children of the bubble itself, so their removal is requested instead of done on
// the spot as in releaseAllChildren.
void SpeechBubble::dropPictures() {
  for (RefPtr<Sprite> &picture : pictures) {
    if (picture) {
      picture->setRemoveRequested(true);
      picture.reset();
    }
  }
}

// Each picture stands centred on the bubble's origin.
void SpeechBubble::placePictures() {
  for (RefPtr<Sprite> &picture : pictures) {
    if (picture) {
      // Centred across only; the bottom edge rests on the origin. A picture of 110 by 85 goes to
      // (-55, -85), and the smaller sizes keep the same foot point.
      picture->setX(-(picture->getWidth() / 2));
      picture->setY(-picture->getHeight());
    }
  }
  if (Sprite *full = pictures[0].get()) {
    // Placed by the full picture whichever size is showing, since the overlay's icons are laid out
    // unscaled.
    overlay->setX(OVERLAY_OFFSET - full->getWidth() / 2);
    overlay->setY(OVERLAY_OFFSET - full->getHeight());
  }
}

void SpeechBubble::applyShrinkVisibility() {
  for (int32_t size = 0; size < PICTURE_SIZES; ++size) {
    if (pictures[size]) {
      pictures[size]->setVisible(size == shrinkState);
    }
  }
  previousShrinkState = shrinkState;
}

// The tuned offset depends on the mode at the time of the call, so a later change of mode does not
// move the bubble until this is called again.
void SpeechBubble::setPosition(int32_t newX, int32_t newY) {
  if (mode == THINKING) {
    newX += tuning(THINK_BUBBLE_X);
    newY += tuning(THINK_BUBBLE_Y);
  }
  setX(newX);
  setY(newY);
}

// The items are advanced first, so that erasing the last vanishing one lets a pending payment show
// in the same call. The shrinking comes last because it works on whatever pictures the rebuilds
// left.
void SpeechBubble::update(int32_t elapsedMilliseconds) {
  bool rebuildDue = false;
  bool itemRemoved = false;
  for (auto item = items.begin(); item != items.end();) {
    if (item->state != BubbleItem::SHOWN) {
      item->countdown -= static_cast<float>(elapsedMilliseconds);
      // Strictly below zero: an icon given 300 ms is still appearing after exactly 300.
      if (item->countdown < 0.0f) {
        rebuildDue = true;
        if (item->state == BubbleItem::VANISHING) {
          // erase returns the following item, so the loop's own step forward must be skipped.
          item = items.erase(item);
          itemRemoved = true;
          continue;
        }
        item->state = BubbleItem::SHOWN;
      }
    }
    ++item;
  }
  if (rebuildDue) {
    rebuild();
  }
  if (mode == ORDER && paymentPending && items.empty()) {
    show(PAYMENT);
  }
  if (mode == THINKING) {
    questionMarkCountdown -= elapsedMilliseconds;
    if (questionMarkCountdown <= 0) {
      questionMarkFrame =
          (questionMarkFrame + 1) % static_cast<int32_t>(QUESTION_MARKS.size());
      rebuild();
    }
  }
  // Without a full picture there is nothing to shrink, and pointerNear would read a null picture.
  if (!pictures[0]) {
    return;
  }
  bool near = pointerNear();
  // A served or dropped item brings the full size back for another ten seconds. Only the state is
  // set here; a later shrinkStep sees it differ from previousShrinkState and switches the
  // pictures.
  if (itemRemoved) {
    shrinkState = 0;
    shrinkCountdown = SHRINK_DELAY_MS;
  } else if (shrinking) {
    shrinkStep(elapsedMilliseconds, near);
  }
}

// The countdown runs down to the next smaller size; the pointer near brings
// back the next larger one, a size a frame.
void SpeechBubble::shrinkStep(int32_t elapsedMilliseconds, bool near) {
  // Both branches count from the size at the start, so a near pointer wins over a shrink due in
  // the same call: from size 2 the state goes to 3 and then to 1.
  int32_t from = shrinkState;
  if (from < SMALLEST_SIZE) {
    shrinkCountdown -= elapsedMilliseconds;
    if (shrinkCountdown <= 0) {
      // Only the first step waits the long delay; the next two follow 150 ms apart, so the
      // smallest size comes after about 10000 + 150 + 150 = 10300 ms.
      shrinkCountdown = SHRINK_STEP_MS;
      shrinkState = from + 1;
    }
  }
  if (near) {
    shrinkCountdown = SHRINK_DELAY_MS;
    if (from > 0) {
      shrinkState = from - 1;
    }
  }
  if (shrinkState != previousShrinkState) {
    applyShrinkVisibility();
  }
}

// The box reaches from the bubble's origin over the full picture's size,
// whichever way the picture stands on it.
bool SpeechBubble::pointerNear() const {
  GameController *hub = GameController::instance();
  if (hub == nullptr) {
    return false;
  }
  int32_t left = GameNode::absoluteX(this);
  int32_t top = GameNode::absoluteY(this);
  return hub->pointerX >= left - NEAR_MARGIN &&
         hub->pointerX <= left + pictures[0]->getWidth() + NEAR_MARGIN &&
         hub->pointerY >= top - NEAR_MARGIN &&
         hub->pointerY <= top + pictures[0]->getHeight() + NEAR_MARGIN;
}
