#include "game/restaurant/AnimatedSprite.h"

#include "engine/graphics/Surface.h"

#include <algorithm>

const TypeRecord AnimatedSprite::typeRecord{&Sprite::typeRecord};

namespace {

constexpr int32_t MILLISECONDS_PER_SECOND = 1000;
// Below these a strip would be divided by zero frames, a rate of 0 would
// divide by zero and a frame time of 0 would step frames for ever.
constexpr int32_t FEWEST_FRAMES = 1;
constexpr int32_t SLOWEST_RATE = 1;
constexpr int32_t SHORTEST_FRAME_TIME = 1;

} // namespace

AnimatedSprite::AnimatedSprite(bool followsDistance)
    : Sprite(0, 0, nullptr), followsDistance(followsDistance) {}

void AnimatedSprite::addAnimation(Surface *image, int32_t frameCount,
                                  int32_t framesPerSecond,
                                  bool rewindWhenStill) {
  animations.push_back(
      AnimationRecord{image, frameCount, framesPerSecond, rewindWhenStill});
}

void AnimatedSprite::setAnimation(int32_t index, int32_t repeats, bool chain) {
  if (index == currentAnimation) {
    return;
  }
  // Owners only ask for animations they added; any other index changes
  // nothing.
  if (index < 0 || index >= static_cast<int32_t>(animations.size())) {
    return;
  }
  const AnimationRecord &record = animations[static_cast<size_t>(index)];
  currentAnimation = index;
  repeatsLeft = repeats;
  chainToNext = chain;
  frameTime = std::max(SHORTEST_FRAME_TIME,
                       MILLISECONDS_PER_SECOND /
                           std::max(SLOWEST_RATE, record.framesPerSecond));
  rewindWhenStill = record.rewindWhenStill;

  setImage(record.image.get());
  if (record.frameCount >= 0) {
    frameCount = record.frameCount;
  }
  frameCount = std::max(frameCount, FEWEST_FRAMES);
  // Without an image the sprite's own size stands for the strip, and the
  // sprite is drawn as nothing.
  Surface *strip = getImage();
  int32_t frameWidth = strip != nullptr ? strip->getWidth() : width;
  int32_t frameHeight =
      (strip != nullptr ? strip->getHeight() : height) / frameCount;

  setHeight(frameHeight);
  setSectionRect(0, 0, frameWidth, frameHeight);
  frameOffsetX = 0;
  frameOffsetY = frameHeight;
  // Frame 0 is selected here rather than through setFrame, which keeps
  // the frame index inside the strip and so would not refresh the source
  // of a one-frame strip that follows another.
  currentFrame = 0;
  setSourceRect(0, 0, frameWidth, frameHeight);

  anchorKind = ANCHOR_CUSTOM;
  anchorOffsetX = static_cast<float>(width / 2);
  anchorOffsetY = static_cast<float>(
      footOffset == ANCHOR_ON_TOP_EDGE ? 0 : frameHeight - footOffset);
  dirty = true;
}

void AnimatedSprite::update(int32_t elapsedMilliseconds) {
  if (!followsDistance) {
    advanceFrame(elapsedMilliseconds);
  }
}

// A frame shows first for the time of the update after the one that
// selected it, as the clock is read before it is wound on.
void AnimatedSprite::advanceFrame(int32_t elapsedMilliseconds) {
  if (repeatsLeft == 0) {
    return;
  }
  // Ends with the last pass, so that a standing animation, or the
  // follow-up a chain switched to, stays on its first frame however much
  // time the clock still holds.
  while (repeatsLeft != 0 && frameClock >= frameTime) {
    frameClock -= frameTime;
    nextFrame();
    if (currentFrame == 0) {
      countPass();
    }
  }
  frameClock += elapsedMilliseconds;
}

void AnimatedSprite::advanceByDistance(float distance) {
  distanceClock += distance;
  if (distanceClock <= distancePerFrame) {
    return;
  }
  distanceClock -= distancePerFrame;
  if (repeatsLeft > 0 || repeatsLeft == ENDLESS) {
    nextFrame();
  }
  if (currentFrame != 0) {
    return;
  }
  countPass();
  if (repeatsLeft <= 0 && rewindWhenStill) {
    setFrame(0);
  }
}

void AnimatedSprite::countPass() {
  if (repeatsLeft <= 0) {
    return;
  }
  --repeatsLeft;
  if (repeatsLeft == 0 && chainToNext && nextAnimation != currentAnimation) {
    setAnimation(nextAnimation, 0, false);
  }
}

void AnimatedSprite::setPositionAndDepth(int32_t newX, int32_t newY,
                                         int32_t newFootOffset) {
  footOffset = newFootOffset;
  if (newX != KEEP_COORDINATE) {
    setX(newX);
  }
  if (newY != KEEP_COORDINATE) {
    Sprite::setY(newY);
  }
  GameNode *parent = getParent();
  if (parent == nullptr) {
    return;
  }
  // Every sibling is compared, the first child too, so that objects hung
  // in any order end up in y order.
  GameNode *lower = parent->getFirstChild();
  while (lower != nullptr && (lower == this || lower->getY() <= newY)) {
    lower = lower->getNextSibling();
  }
  if (lower != nullptr) {
    insertBefore(this, lower);
  } else if (getNextSibling() != nullptr) {
    appendChild(parent, this);
  }
}

void AnimatedSprite::setY(int32_t value) {
  if (getParent() != nullptr) {
    if (value > y) {
      moveBackwardTo(value);
    } else if (value < y) {
      moveForwardTo(value);
    }
  }
  Sprite::setY(value);
}

// Behind the siblings right after it that stand higher than the new y.
void AnimatedSprite::moveBackwardTo(int32_t value) {
  GameNode *passed = nullptr;
  for (GameNode *sibling = getNextSibling();
       sibling != nullptr && sibling->getY() < value;
       sibling = sibling->getNextSibling()) {
    passed = sibling;
  }
  if (passed == nullptr) {
    return;
  }
  if (GameNode *after = passed->getNextSibling()) {
    insertBefore(this, after);
  } else {
    appendChild(getParent(), this);
  }
}

// In front of the siblings right before it that stand lower than the new y.
// The list links forward only, so the run is found from the first child.
void AnimatedSprite::moveForwardTo(int32_t value) {
  GameNode *runStart = nullptr;
  for (GameNode *sibling = getParent()->getFirstChild(); sibling != this;
       sibling = sibling->getNextSibling()) {
    if (sibling->getY() <= value) {
      runStart = nullptr;
    } else if (runStart == nullptr) {
      runStart = sibling;
    }
  }
  if (runStart != nullptr) {
    insertBefore(this, runStart);
  }
}
