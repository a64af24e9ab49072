#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Modifier.h"

#include <cstdint>

// Finishes when the watched node has no modifiers left, else when the
// watched modifier has finished, else when the countdown has run out.
// Usually blocking, to hold back the modifiers after it.
class WaitModifier : public Modifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit WaitModifier(int32_t countdown, Modifier *watchedModifier = nullptr,
                        GameNode *watchedNode = nullptr)
      : countdown(countdown), watchedModifier(watchedModifier),
        watchedNode(watchedNode) {}

  void apply(int32_t elapsedMilliseconds) override;

  int32_t countdown;
  RefPtr<Modifier> watchedModifier;
  RefPtr<GameNode> watchedNode;
};
