#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>

class GameNode;
class Sprite;

// A behaviour attached to one node and run every frame after the node's own
// update, in the order of the node's modifier list.
class Modifier : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Behaviour bits, set by the code that builds the modifier.
  static constexpr uint32_t BLOCKING = 1;
  static constexpr uint32_t REMOVE_TARGET_WHEN_FINISHED = 2;
  static constexpr uint32_t DROP_EARLIER_WHEN_FINISHED = 4;
  // State bit.
  static constexpr uint32_t FINISHED = 1;

  // Advances by the elapsed milliseconds; sets the finished bit when done.
  virtual void apply(int32_t elapsedMilliseconds) = 0;
  virtual void setTarget(GameNode *node) { target = node; }

  GameNode *getTarget() const { return target; }
  bool isFinished() const { return (state & FINISHED) != 0; }
  bool hasFlag(uint32_t flag) const { return (flags & flag) != 0; }

  // The node whose list holds this modifier; holds no reference.
  GameNode *target = nullptr;
  uint32_t flags = 0;
  uint32_t state = 0;

protected:
  void finish() { state |= FINISHED; }
  // The target when it is a sprite, else null: kinds that change what only
  // a sprite has finish without acting on a plain node.
  Sprite *targetSprite() const;
};
