#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>
#include <string>

class Canvas;

// What a canvas needs of the font it draws text with; the bitmap font
// implements it. It draws its glyphs through the canvas's image operations,
// which add the canvas origin.
class CanvasFont : public RefCounted {
public:
  virtual void drawText(Canvas *canvas, const std::u16string &text, int32_t x,
                        int32_t y) = 0;
};
