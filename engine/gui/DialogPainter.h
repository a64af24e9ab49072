#pragma once

#include "engine/gui/Painter.h"

#include <cstdint>

class Abstract;
class Canvas;

// Builds a dialog's background from up to nine frame images (corners,
// edges and a tiled centre, row by row) and a centre colour. With
// `adjustAlpha` the frame's alpha goes into the background instead of being
// blended into it, so the dialog can be drawn translucent later.
class DialogPainter : public Painter {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  enum FramePiece : size_t {
    TOP_LEFT,
    TOP,
    TOP_RIGHT,
    LEFT,
    CENTER,
    RIGHT,
    BOTTOM_LEFT,
    BOTTOM,
    BOTTOM_RIGHT
  };

  explicit DialogPainter(Abstract *description);

  // Paints only 32-bit surfaces: the body colour is written straight into
  // the pixel words.
  void paint(Canvas *canvas) override;
  int32_t fitWidth(int32_t width) override;
  int32_t fitHeight(int32_t height) override;

  bool adjustAlpha = true;
  bool initAlpha = false;
  bool useMaxAlpha = false;
  uint32_t centerColor = 0;

protected:
  // A missing piece measures 0.
  int32_t widthOf(size_t piece);
  int32_t heightOf(size_t piece);

private:
  void fillBody(Surface *target, int32_t left, int32_t top, int32_t right,
                int32_t bottom) const;
  void drawPiece(Canvas *canvas, Surface *image, int32_t x, int32_t y) const;
  void tileRow(Canvas *canvas, size_t piece, int32_t x, int32_t endX,
               int32_t y);
  void tileColumn(Canvas *canvas, size_t piece, int32_t x, int32_t y,
                  int32_t endY);
};
