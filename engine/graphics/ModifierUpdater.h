#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Task.h"
#include "engine/graphics/GameNode.h"

// Runs, parents before children, every node's update and then its
// modifiers; a suspended or removal-flagged node freezes its subtree.
class ModifierUpdater : public Task {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit ModifierUpdater(GameNode *root) : root(root) {}

  void update(uint32_t elapsedMilliseconds) override;
  static void modifierWalk(GameNode *node, int32_t elapsedMilliseconds);

private:
  static void walk(GameNode *node, int32_t elapsedMilliseconds,
                   uint32_t stamp);

  RefPtr<GameNode> root;
};
