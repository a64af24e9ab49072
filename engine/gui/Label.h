#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/BitmapFont.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Abstract;
class Canvas;

// A text in a bitmap font, broken into lines by a wrap style, aligned in
// its box and by default rendered once into an image that the sprite then
// draws like any other.
class Label : public Sprite {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  enum Align : int32_t { ALIGN_START = 0, ALIGN_CENTER = 1, ALIGN_END = 2 };
  enum Wrap : int32_t { WRAP_NONE = 0, WRAP_TRUNCATE = 1, WRAP_WORDWRAP = 2 };

  explicit Label(Abstract *description);
  // Keeps auto-fit on whatever the wrap style; lays nothing out yet.
  Label(int32_t x, int32_t y, int32_t w, int32_t h, BitmapFont *font,
        int32_t wrapStyle);

  void draw(Canvas *canvas) override;
  void setColor(uint32_t value) override;

  virtual int32_t getAlignV() const { return alignV; }
  virtual int32_t getAlignH() const { return alignH; }
  virtual void setAlignV(int32_t value);
  virtual void setAlignH(int32_t value);
  virtual const Rect &getTextBounds() const { return textBounds; }
  // The two characters backslash and n stand for a line break.
  virtual void setText(const std::u16string &value);
  virtual const std::u16string &getText() const { return text; }
  virtual void setFont(BitmapFont *value) { font = value; }
  virtual BitmapFont *getFont() const { return font.get(); }
  virtual void setWrapStyle(int32_t value);
  virtual int32_t getWrapStyle() const { return wrapStyle; }
  virtual void fitSize();
  virtual void fitWidth();
  virtual void fitHeight();
  // Without a font there is nothing to measure: no lines and no image.
  virtual void layout();

  int32_t lineHeight() const;
  int32_t textHeight(size_t lineCount) const;
  const std::vector<std::u16string> &getLines() const { return lines; }
  const std::vector<std::pair<float, float>> &getLinePositions() const {
    return linePositions;
  }

  bool autoFitSize = true;
  bool buffered = true;
  int32_t fixedLineHeight = 0;

protected:
  std::vector<std::u16string> lines;
  std::vector<std::pair<float, float>> linePositions;
  RefPtr<BitmapFont> font;
  std::u16string text;
  Rect textBounds{0, 0, 0, 0};
  int32_t alignV = ALIGN_START;
  int32_t alignH = ALIGN_START;
  int32_t wrapStyle = WRAP_NONE;

private:
  void readDescription(Abstract *description);
  void breakLines();
  void truncateLines(const std::vector<std::u16string> &pieces);
  void wrapLines(const std::vector<std::u16string> &pieces);
  void wrapPiece(std::u16string rest);
  void placeLines();
  void renderToBuffer();
  void dropImage();
  int32_t widthOf(const std::u16string &s) const;
};
