/*
 * Turns the lines laid out by the base label into child sprites, each with its own small picture
 * cut from the font's image. Setting a text only raises a dirty flag; the next draw drops the old
 * sprites and builds new ones, so several texts set between two draws cost one rebuild. The vector
 * and the label's children refer to the same sprites, so clearing flags each sprite for removal
 * before it empties the vector.
 */
#include "game/day/SpriteLabel.h"

#include "engine/core/ClassRegistration.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/BitmapFont.h"
#include "game/day/NumberUtilities.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

constexpr char16_t SPACE = u' ';
constexpr char16_t LOW_BYTE = 0xFF;

const ClassRegistration registration(SpriteLabel::CLASS_NAME,
                                     SpriteLabel::create,
                                     &SpriteLabel::typeRecord);

// Pins a 64-bit pen position to the nearest end of the 32-bit range instead of wrapping:
// 3000000000 becomes 2147483647.
int32_t clampedPosition(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()));
}

} // namespace

const TypeRecord SpriteLabel::typeRecord{&Label::typeRecord};

RefCounted *SpriteLabel::create(Abstract *description) {
  return new (std::nothrow) SpriteLabel(description);
}

SpriteLabel::SpriteLabel(Abstract *description)
    : Label(description), glyphFont(font.get()) {
  // The glyph sprites show the text: the label keeps no picture of its own.
  buffered = false;
}

SpriteLabel::~SpriteLabel() { clearGlyphSprites(); }

void SpriteLabel::setText(const std::u16string &value) {
  Label::setText(value);
  glyphsDirty = true;
}

void SpriteLabel::setFont(BitmapFont *value) {
  Label::setFont(value);
  // This pointer holds no reference, so it must change together with the base's font.
  glyphFont = value;
}

void SpriteLabel::draw(Canvas *canvas) {
  (void)canvas;
  if (!glyphsDirty) {
    return;
  }
  // Lowered even without a font, so a label lacking one stays empty until the next setText.
  glyphsDirty = false;
  clearGlyphSprites();
  if (glyphFont != nullptr) {
    buildGlyphSprites();
  }
}

void SpriteLabel::clearGlyphSprites() {
  for (const RefPtr<Sprite> &glyph : glyphSprites) {
    glyph->setRemoveRequested(true);
  }
  glyphSprites.clear();
}

void SpriteLabel::buildGlyphSprites() {
  // A direct call counts as the rebuild too, so the next draw keeps these sprites.
  glyphsDirty = false;
  if (glyphFont == nullptr) {
    return;
  }
  for (size_t line = 0; line < lines.size() && line < linePositions.size();
       ++line) {
    const auto [lineX, lineY] = linePositions[line];
    // The pen adds up in 64 bits, so that a font with absurd widths cannot
    // overflow it.
    int64_t x = int64_t{glyphFont->sidepad} +
                static_cast<int32_t>(lineX - anchorOffsetX);
    int64_t y = static_cast<int32_t>(lineY - anchorOffsetY) -
                int64_t{glyphFont->toppad};
    const std::u16string &text = lines[line];
    for (size_t k = 0; k < text.size(); ++k) {
      if (text[k] == SPACE) {
        x += glyphFont->spacewidth;
        continue;
      }
      // Only the low byte picks the glyph, so the index stays within 0 to 255: U+0141 uses entry
      // 0x41.
      const Glyph &glyph = glyphFont->glyphs[text[k] & LOW_BYTE];
      if (!glyph.defined) {
        continue;
      }
      bool first = k == 0;
      // The line's first character ignores its offset, and the pen takes it back. With width 10
      // and offsetx 2, from pen 100 it stands at 100 and leaves 108; the same glyph next stands at
      // 110 and leaves 118.
      addGlyphSprite(glyph, first ? x : x + glyph.offsetx, y);
      x += int64_t{glyph.width} - (first ? glyph.offsetx : 0);
    }
  }
}

void SpriteLabel::addGlyphSprite(const Glyph &glyph, int64_t x, int64_t y) {
  const Rect &source = glyph.rect;
  RefPtr<MemorySurface32> image(new MemorySurface32(source.w, source.h));
  RefPtr<Sprite> sprite(
      new Sprite(clampedPosition(x), clampedPosition(y), image.get()));
  glyphSprites.push_back(sprite);
  GameNode::appendChild(this, sprite.get());
  setAnchorKeepingPlace(sprite.get(), ANCHOR_CENTER);
  // A font without its image leaves the glyph blank, as its own drawing does.
  if (Surface *glyphs = glyphFont->image.get()) {
    RefPtr<Canvas> canvas(image->createCanvas());
    canvas->copyImage(glyphs, 0, 0, source.x, source.y, source.w, source.h);
  }
}
