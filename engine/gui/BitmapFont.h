#pragma once

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/CanvasFont.h"
#include "engine/graphics/ChannelMap.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/Glyph.h"

#include <array>
#include <cstdint>
#include <string>

// A font of 256 glyphs cut from one image, placed by a description file. A
// character picks its glyph by its low byte; 32 is the space. With a
// coverage map the glyphs are painted in the canvas's colour, otherwise
// drawn as the image holds them.
class BitmapFont : public CanvasFont {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t KIND = 2;
  static constexpr int32_t GLYPH_COUNT = 256;
  static constexpr uint8_t SPACE = 32;

  // Called once, by the font resource. The description file is read in the
  // given read mode.
  void load(Surface *image, const std::string &descriptionFile,
            bool makeCoverageMap, const Color &colour, int32_t readMode);

  void drawText(Canvas *canvas, const std::u16string &text, int32_t x,
                int32_t y) override;
  // The last glyph counts with its full extent plus one pixel, and the
  // side padding is added on both sides.
  int32_t measureWidth(const std::u16string &text) const;
  int32_t getKind() const { return KIND; }
  // The colour a transparent text buffer is filled with first, so that the
  // glyphs' smoothed edges blend toward the text's own colour.
  Color drawColor(const Color &requested) const;
  bool hasGlyph(uint8_t c) const;
  int32_t getTopPad() const { return toppad; }
  int32_t getBottomPad() const { return bottompad; }
  int32_t getSidePad() const { return sidepad; }
  int32_t getLineHeight() const;

  int32_t glyphHeight = 0;
  // Kept for the game's layouts; the font itself does not use it.
  int32_t baseline = 0;
  RefPtr<Surface> image;
  RefPtr<ChannelMap> coverageMap;
  std::array<Glyph, GLYPH_COUNT> glyphs{};
  Color fontColor{0};
  int32_t sidepad = 0;
  int32_t toppad = 0;
  int32_t bottompad = 0;
  int32_t charspacing = 0;
  int32_t spacewidth = 0;
  int32_t lineheight = 0;

private:
  void loadDescription(const std::string &name, int32_t readMode);
};
