#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Task.h"
#include "engine/graphics/GameNode.h"

class Canvas;

// Draws a scene's tree onto the display's back-buffer canvas each frame:
// parents under their children, siblings in list order, skipping hidden
// and removal-flagged subtrees.
class RenderTask : public Task {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit RenderTask(GameNode *root) : root(root) {}

  void update(uint32_t elapsedMilliseconds) override;
  static void renderWalk(Canvas *canvas, GameNode *root, GameNode *node);

private:
  RefPtr<GameNode> root;
};
