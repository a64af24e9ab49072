/*
 * Builds and drives the attention mark over an oven, a stove or a table. create picks the picture
 * by kind, attach hangs it in a parent, and setState then switches its look. The oven's and the
 * stove's marks carry a sign as first child, and setState reaches it there to fix its alpha or let
 * it pulse. The table's mark has no child, so its blinking state looks like its shown one. Without
 * a picture, attach does nothing and setState only stores the state.
 */
#include "game/restaurant/ExclamationMark.h"

#include "engine/graphics/GameNode.h"
#include "engine/graphics/ModifierFrame.h"
#include "game/day/EffectSupport.h"
#include "game/day/GameSections.h"
#include "game/day/PulseModifier.h"

namespace {
constexpr const char *TABLE_MARK = "EXCLAMATION_MARK";
constexpr const char *OVEN_MARK = "EXCLAMATION_MARK_OVEN";
constexpr const char *STOVE_MARK = "EXCLAMATION_MARK_STOVE";
constexpr const char *SIGN = "EXCLAMATION";

constexpr int32_t ANIMATED_FRAMES = 4;
constexpr int32_t OVEN_FRAME_DELAY = 400;
constexpr int32_t STOVE_FRAME_DELAY = 200;
// Where the sign sits on the animated marks.
constexpr int32_t OVEN_SIGN_X = 25;
constexpr int32_t OVEN_SIGN_Y = -116;
constexpr int32_t STOVE_SIGN_X = 11;
constexpr int32_t STOVE_SIGN_Y = -55;

// The sign's blink: from unseen to full and back, each way a second long
// at first, quickening until the blink's time is up.
constexpr int32_t SIGN_UNSEEN = 0;
constexpr int32_t SIGN_FULL = 255;
constexpr int32_t SIGN_FADE_MS = 1000;
constexpr int32_t SIGN_HOLD_MS = 0;
constexpr int32_t MARK_FULL = 255;

struct AnimatedLook {
  const char *picture;
  int32_t frameDelay;
  int32_t signX;
  int32_t signY;
};

constexpr AnimatedLook OVEN_LOOK{OVEN_MARK, OVEN_FRAME_DELAY, OVEN_SIGN_X,
                                 OVEN_SIGN_Y};
constexpr AnimatedLook STOVE_LOOK{STOVE_MARK, STOVE_FRAME_DELAY, STOVE_SIGN_X,
                                  STOVE_SIGN_Y};

// The sign is appended as the mark's only child, which signOf relies on. Its place is relative to
// the mark, so it moves along with it.
RefPtr<Sprite> animatedMark(const AnimatedLook &look) {
  RefPtr<Sprite> mark(
      new Sprite(0, 0, effectImage(look.picture, GAME_PICTURES_SECTION)));
  splitStackedFrames(mark.get(), ANIMATED_FRAMES);
  ModifierFrame *steps = new ModifierFrame;
  steps->delay = look.frameDelay;
  steps->loopCount = ModifierFrame::ENDLESS;
  GameNode::addModifier(mark.get(), steps);
  GameNode::appendChild(mark.get(),
                        new Sprite(look.signX, look.signY,
                                   effectImage(SIGN, GAME_PICTURES_SECTION)));
  return mark;
}

// Null for the table's mark. The cast is unchecked and holds because animatedMark hangs a Sprite
// there.
Sprite *signOf(const Sprite &mark) {
  return static_cast<Sprite *>(mark.getFirstChild());
}
} // namespace

ExclamationMark::~ExclamationMark() {
  if (sprite) {
    sprite->setRemoveRequested(true);
  }
}

void ExclamationMark::create(int32_t newKind) {
  kind = newKind;
  // The old picture may still hang in a tree, so it is flagged for removal before this reference
  // is dropped.
  if (sprite) {
    sprite->setRemoveRequested(true);
    sprite = nullptr;
  }
  switch (kind) {
  case OVEN:
    sprite = animatedMark(OVEN_LOOK);
    break;
  case STOVE:
    sprite = animatedMark(STOVE_LOOK);
    break;
  case TABLE:
    sprite = new Sprite(0, 0, effectImage(TABLE_MARK, GAME_PICTURES_SECTION));
    break;
  default:
    return;
  }
  sprite->setAnchorKind(Sprite::ANCHOR_BOTTOM);
  // Agrees with the initial HIDDEN state: setState ignores a request for the current state and so
  // would not hide the picture itself.
  sprite->setVisible(false);
}

void ExclamationMark::attach(GameNode *parent, int32_t x, int32_t y) {
  if (!sprite) {
    return;
  }
  GameNode::appendChild(parent, sprite.get());
  sprite->setRemoveRequested(false);
  sprite->setX(x);
  sprite->setY(y);
}

void ExclamationMark::setState(int32_t newState, int32_t durationMilliseconds) {
  // With a 5000 ms blink running, a request to blink for 8000 ms returns here and the blink keeps
  // its 5000.
  if (newState == state) {
    return;
  }
  state = newState;
  if (!sprite) {
    return;
  }
  Sprite *sign = signOf(*sprite);
  switch (state) {
  case HIDDEN:
    sprite->setVisible(false);
    if (sign != nullptr) {
      // A pulse left running would overwrite the alpha set next.
      GameNode::clearModifiers(sign);
      sign->setAlpha(SIGN_UNSEEN);
    }
    sprite->setAlpha(MARK_FULL);
    break;
  case BLINKING:
    sprite->setVisible(true);
    if (sign != nullptr) {
      GameNode::clearModifiers(sign);
      GameNode::addModifier(sign, new PulseModifier(SIGN_UNSEEN, SIGN_FULL,
                                                    SIGN_FADE_MS, SIGN_FADE_MS,
                                                    SIGN_HOLD_MS, SIGN_HOLD_MS,
                                                    durationMilliseconds));
    }
    break;
  case SHOWN:
    sprite->setVisible(true);
    if (sign != nullptr) {
      GameNode::clearModifiers(sign);
      sign->setAlpha(SIGN_FULL);
    }
    sprite->setAlpha(MARK_FULL);
    break;
  default:
    break;
  }
}
