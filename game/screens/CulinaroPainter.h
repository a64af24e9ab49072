#pragma once

#include "engine/gui/DialogPainter.h"

#include <cstdint>

class Abstract;
class Canvas;

// The game's dialog frame: nine pieces whose alpha becomes the background's,
// so the frame's transparent parts stay transparent and the inside opaque.
class CulinaroPainter : public DialogPainter {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit CulinaroPainter(Abstract *description);
  static RefCounted *create(Abstract *description);

  void paint(Canvas *canvas) override;

private:
  void tileEdge(Canvas *canvas, size_t piece, int32_t x, int32_t y, int32_t end,
                bool row);
  void drawCorner(Canvas *canvas, size_t piece, bool right, bool bottom,
                  int32_t w, int32_t h);
};
