#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Glyph.h"
#include "engine/gui/Label.h"

#include <cstdint>
#include <string>
#include <vector>

class Abstract;
class Canvas;
class RefCounted;

// A label whose characters are child sprites, one per glyph, so that
// modifiers can move, scale, turn and fade each letter on its own. The label
// still lays its text out; its draw only rebuilds the glyphs when the text
// changed, and the render walk draws them after it in the same frame.
class SpriteLabel : public Label {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }
  static constexpr const char *CLASS_NAME = "SpriteLabel";

  static RefCounted *create(Abstract *description);

  explicit SpriteLabel(Abstract *description);
  ~SpriteLabel() override;

  void draw(Canvas *canvas) override;
  void setText(const std::u16string &value) override;
  // Swaps the font only: the glyphs change with the next text.
  void setFont(BitmapFont *value) override;

  // Adds one sprite per drawn character of the laid-out lines, leaving any
  // glyph sprites already there in place.
  void buildGlyphSprites();
  // Flags every glyph sprite for the removal walk and lets go of it.
  void clearGlyphSprites();

  const std::vector<RefPtr<Sprite>> &getGlyphSprites() const {
    return glyphSprites;
  }

private:
  void addGlyphSprite(const Glyph &glyph, int64_t x, int64_t y);

  // In text order; each is also a child of the label.
  std::vector<RefPtr<Sprite>> glyphSprites;
  // The glyphs are rebuilt at the next draw.
  bool glyphsDirty = true;
  // The font the glyphs are cut from; the label's own font reference keeps
  // it alive.
  BitmapFont *glyphFont = nullptr;
};
