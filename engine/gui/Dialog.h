#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/Callback.h"
#include "engine/gui/Painter.h"
#include "engine/gui/Panel.h"
#include "engine/platform/InputListener.h"
#include "engine/platform/ListenerChain.h"

#include <cstdint>
#include <string>

class Abstract;

// A window: a panel with a background (painted by a painter or taken from
// an image), an optional buffer its components are drawn into, mouse
// dragging, and a listener chain through which it and its bound widgets get
// input. A dialog starts inactive: only its own listener hears, so it can be
// dragged while its widgets are deaf.
class Dialog : public Panel, public InputListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // A pointer that moves further than this from the press starts a drag.
  static constexpr int32_t DRAG_THRESHOLD = 3;
  static constexpr int32_t DRAG_IDLE = 0;
  static constexpr int32_t DRAG_PRESSED = 1;
  static constexpr int32_t DRAG_DRAGGING = 2;

  explicit Dialog(Abstract *description);

  void draw(Canvas *canvas) override;
  // The size asked for is kept; with a painter and auto-enlarge the frame's
  // fitted size is taken.
  void setWidth(int32_t w) override;
  void setHeight(int32_t h) override;
  void addComponent(GameNode *component) override;
  void removeComponent(GameNode *component) override;

  virtual void activate();
  virtual void deactivate();

  void setPainter(Painter *newPainter);
  void setBackground(Surface *surface);
  Painter *getPainter() const { return painter.get(); }
  Surface *getBackground() const { return background.get(); }
  // The background and buffer are rebuilt before the next draw.
  void requestRepaint();

  // The named component, bound to the context and function and put at the
  // front of the chain when it is a bindable widget.
  GameNode *bindComponent(const std::string &componentName, void *context,
                          Callback::Function function, ListenerChain &target);
  static GameNode *registerComponent(GameNode *component, void *context,
                                     Callback::Function function,
                                     ListenerChain &target);

  void onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) override;
  bool onLeftButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                        bool doubleClick) override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  ListenerChain chain;
  bool movable = false;
  bool resizable = false;
  bool autoEnlarge = true;

  bool isBuffered() const { return buffered; }
  bool isRepaintNeeded() const { return repaintNeeded; }
  int32_t getDragState() const { return dragState; }

private:
  void readDescription(Abstract *description);
  void repaint();
  void paintBackground();
  // Whether a visible component sprite changed since it was last drawn;
  // nested dialogs repaint themselves.
  static bool hasDirtySprite(GameNode *node, bool isContainer);
  void drawComponentsInto(GameNode *node, bool isContainer);

  RefPtr<Canvas> canvas;
  RefPtr<Surface> background;
  bool buffered = false;
  int32_t lastX = 0;
  int32_t lastY = 0;
  int32_t pressX = 0;
  int32_t pressY = 0;
  int32_t dragState = DRAG_IDLE;
  RefPtr<Painter> painter;
  int32_t requestedWidth = -1;
  int32_t requestedHeight = -1;
  bool repaintNeeded = false;
};
