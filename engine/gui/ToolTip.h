#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Task.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/InputListener.h"

#include <cstdint>

class Abstract;

// Watches the pointer over the current scene's tree and, once it has rested
// on a visible sprite with a tooltip text for a while, shows that text in
// its renderer near the pointer, on top of everything, for a limited time.
class ToolTip : public Task, public InputListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t DEFAULT_SHOW_DELAY = 1000;
  static constexpr int32_t DEFAULT_REMOVE_DELAY = 10000;
  // Below the pointer, clear of the cursor's picture.
  static constexpr int32_t BELOW_POINTER = 24;
  // Right of the pointer, when there is no room below it.
  static constexpr int32_t BESIDE_POINTER = 16;
  static constexpr int32_t LEFT_GAP = 2;
  // The renderer's frame around its text.
  static constexpr int32_t FRAME_MARGIN = 3;

  // "renderer" (a description of the sprite that shows the text),
  // "showdelay" and "removedelay".
  explicit ToolTip(Abstract *description);

  // The tool tip every new dialog's chain takes in; the scene manager,
  // which keeps it, sets it.
  static ToolTip *global();
  static void setGlobal(ToolTip *toolTip);

  void update(uint32_t elapsedMilliseconds) override;
  void onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) override;

  // The last node in drawing order under the pointer with a tooltip text;
  // a dialog hides the tips of what is drawn before it.
  Sprite *findTooltipNode(GameNode *node);

  RefPtr<GameNode> root;
  RefPtr<Sprite> renderer;

  Sprite *getHoveredNode() const { return hoveredNode.get(); }
  int32_t getTipX() const { return tipX; }
  int32_t getTipY() const { return tipY; }
  bool isShowing() const { return showCountdown <= 0 && removeCountdown > 0; }

private:
  void search(GameNode *node);
  void placeTip();
  void drawTip();

  RefPtr<Sprite> hoveredNode;
  RefPtr<Sprite> foundNode;
  int32_t mouseX = 0;
  int32_t mouseY = 0;
  int32_t tipX = 0;
  int32_t tipY = 0;
  int32_t showCountdown = 0;
  int32_t showDelay = DEFAULT_SHOW_DELAY;
  int32_t removeCountdown = 0;
  int32_t removeDelay = DEFAULT_REMOVE_DELAY;
};
