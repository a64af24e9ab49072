#pragma once

#include "engine/core/RefPtr.h"
#include "engine/gui/BitmapFont.h"
#include "engine/resources/Image.h"

#include <cstdint>
#include <string>

// A bitmap font: the image of its glyphs, loaded as an image resource, and
// the description file named by "format". The image's "mask" and "color"
// decide how the glyphs draw: a mask-only image gives a font painted in the
// text's colour, any other draws its glyphs as they are.
class Font : public Image {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  // With "format" only that key is read; otherwise "size" and "attached",
  // and such a font cannot load.
  explicit Font(Abstract *description);

  void load() override;
  // The bitmap font.
  RefCounted *getPayload() override;
  void unload() override;
  bool matches(const Resource &other) const override;
  std::string toString() const override;

  RefPtr<BitmapFont> font;
  int32_t size = 0;
  std::string attached;
  std::string format;
};
