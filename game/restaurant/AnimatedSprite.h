#pragma once

#include "engine/graphics/Sprite.h"
#include "game/restaurant/AnimationRecord.h"

#include <cstdint>
#include <vector>

class Surface;

// The drawn part of every person and placed object of the restaurant: plays
// one animation of its table at a time, anchored at the figure's feet, and
// keeps its place among its siblings ordered by y, so that whatever stands
// lower on the screen is drawn later, on top.
class AnimatedSprite : public Sprite {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t NO_ANIMATION = 99999;
  // Repeats that play an animation for ever.
  static constexpr int32_t ENDLESS = -1;
  // A foot offset that anchors the picture on its top edge.
  static constexpr int32_t ANCHOR_ON_TOP_EDGE = -1;
  // A coordinate of setPositionAndDepth that keeps the one the sprite has.
  static constexpr int32_t KEEP_COORDINATE = -1000;

  explicit AnimatedSprite(bool followsDistance);

  // The order of the calls gives each animation its index, from 0.
  void addAnimation(Surface *image, int32_t frameCount, int32_t framesPerSecond,
                    bool rewindWhenStill);
  // Repeats above 0 play that many passes, 0 stands on the first frame. The
  // animation already shown is kept as it is, so owners may ask for the one
  // their state wants every frame.
  void setAnimation(int32_t index, int32_t repeats, bool chain);

  // Time-driven sprites advance here; distance-driven ones are fed by
  // their owner through advanceByDistance.
  void update(int32_t elapsedMilliseconds) override;
  void advanceFrame(int32_t elapsedMilliseconds);
  // At most one frame per call.
  void advanceByDistance(float distance);

  // Stores the foot offset for the next setAnimation, the coordinates that
  // are not KEEP_COORDINATE, and places the node among all its siblings by
  // the given y: before the first other one lower on the screen, else last.
  void setPositionAndDepth(int32_t x, int32_t y, int32_t footOffset);
  // Moves the node past the neighbours it overtakes, so that a layer moved
  // only this way stays in y order; equal y keeps the side it was on.
  void setY(int32_t value) override;

  int32_t getFootOffset() const { return footOffset; }
  int32_t getCurrentAnimation() const { return currentAnimation; }
  int32_t getRepeatsLeft() const { return repeatsLeft; }
  int32_t getFrameTime() const { return frameTime; }

  // The animation that follows a chained one when its repeats run out.
  int32_t nextAnimation = 0;
  bool followsDistance;
  float distancePerFrame = 10.0f;

protected:
  int32_t footOffset = 0;
  int32_t currentAnimation = NO_ANIMATION;
  int32_t frameClock = 0;
  int32_t frameTime = 40;
  int32_t repeatsLeft = 0;
  bool chainToNext = true;
  std::vector<AnimationRecord> animations;
  float distanceClock = 0.0f;
  bool rewindWhenStill = false;

private:
  // A pass has ended on frame 0; chains on when it was the last one.
  void countPass();
  void moveBackwardTo(int32_t value);
  void moveForwardTo(int32_t value);
};
