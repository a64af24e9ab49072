#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Task.h"
#include "engine/graphics/GameNode.h"

// Unlinks and releases, children before parents, the nodes flagged for
// removal. A removed node takes its unflagged descendants with it.
class NodeRemover : public Task {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit NodeRemover(GameNode *root) : root(root) {}

  void update(uint32_t elapsedMilliseconds) override;
  static void removeWalk(GameNode *node);

private:
  RefPtr<GameNode> root;
};
