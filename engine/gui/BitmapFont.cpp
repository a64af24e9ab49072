/*
 * Loads a bitmap font's metrics and glyph table from a description document, then draws and
 * measures text with them. Drawing and measuring walk the string alike: the low byte picks the
 * glyph, a space only advances, and an undefined glyph is skipped without advancing. Loading has
 * to come first, since drawing does nothing without an image and measuring relies on the loaded
 * metrics.
 */
#include "engine/gui/BitmapFont.h"

#include "engine/core/Document.h"
#include "engine/core/Value.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/ChannelBits.h"
#include "engine/graphics/PixelConversion.h"

#include <algorithm>
#include <array>
#include <limits>

const TypeRecord BitmapFont::typeRecord{&RefCounted::typeRecord};

namespace {

constexpr const char *CHARSET_KEY = "charset";
constexpr const char *CHARSET_INFO_KEY = "charsetinfo";
constexpr uint8_t DOUBLE_QUOTE = '"';
constexpr uint8_t APOSTROPHE = '\'';
constexpr uint16_t LOW_BYTE = 0xFF;
// Widths and pens add up in 64 bits, so that a description with absurd
// numbers cannot overflow them. A glyph is drawn only where the canvas can
// still add its origin to the position; nothing that far out is visible.
constexpr int64_t HIGHEST_DRAWN_X = std::numeric_limits<int32_t>::max() / 2;
constexpr int64_t LOWEST_DRAWN_X = std::numeric_limits<int32_t>::min() / 2;

// Characters that differ only in the high byte share a glyph: U+0141 gives 0x41, the same as "A".
uint8_t glyphIndex(char16_t character) {
  return static_cast<uint8_t>(character & LOW_BYTE);
}

int32_t readInt(const Node &node, const char *key) {
  return node.findValue(key).toInt();
}

} // namespace

void BitmapFont::load(Surface *newImage, const std::string &descriptionFile,
                      bool makeCoverageMap, const Color &colour,
                      int32_t readMode) {
  fontColor.value = colour.value;
  // Without an image no coverage map is made, but the description is still read, so text can be
  // measured though not drawn.
  if (makeCoverageMap && newImage != nullptr) {
    coverageMap = makeChannelMap(newImage, ALPHA_CHANNEL);
  }
  image = newImage;
  loadDescription(descriptionFile, readMode);
}

void BitmapFont::loadDescription(const std::string &name, int32_t readMode) {
  if (name.empty()) {
    return;
  }
  RefPtr<Document> document(new Document(name));
  // The read mode has to be set before load, which does the reading.
  document->readMode = readMode;
  document->load();
  const Vector &charset = document->findVector(CHARSET_KEY);
  const Node &info = document->findNode(CHARSET_INFO_KEY);

  struct Metric {
    const char *key;
    int32_t BitmapFont::*field;
  };
  const std::array<Metric, 7> metrics = {{
      {"sidepad", &BitmapFont::sidepad},
      {"toppad", &BitmapFont::toppad},
      {"bottompad", &BitmapFont::bottompad},
      {"charspacing", &BitmapFont::charspacing},
      {"spacewidth", &BitmapFont::spacewidth},
      {"lineheight", &BitmapFont::lineheight},
      {"baseline", &BitmapFont::baseline},
  }};
  // A key missing from the description leaves its field as it was, zero in a new font.
  for (const Metric &metric : metrics) {
    if (info.contains(metric.key)) {
      this->*metric.field = readInt(info, metric.key);
    }
  }

  // Only the first byte of the name counts, and an empty name fills glyph 0. A repeated name
  // overwrites the earlier entry, apart from the double quote, whose later entries go to the
  // apostrophe.
  for (const RefPtr<Abstract> &item : charset.children) {
    const std::string &id = item->name;
    uint8_t c = id.empty() ? 0 : static_cast<uint8_t>(id[0]);
    // XML gives no plain way to name the apostrophe next to the double
    // quote, so the second entry named by the double quote stands for it.
    if (c == DOUBLE_QUOTE && glyphs[DOUBLE_QUOTE].defined) {
      c = APOSTROPHE;
    }
    const Node &entry = asNode(item.get());
    Glyph &glyph = glyphs[c];
    glyph.defined = true;
    glyph.rect = {readInt(entry, "x"), readInt(entry, "y"), readInt(entry, "w"),
                  readInt(entry, "h")};
    glyph.width = readInt(entry, "width");
    glyph.offsetx = readInt(entry, "offsetx");
    // Ends up as the height of the last entry read, which getLineHeight falls back on.
    glyphHeight = glyph.rect.h;
  }
}

void BitmapFont::drawText(Canvas *canvas, const std::u16string &text, int32_t x,
                          int32_t y) {
  if (!image) {
    return;
  }
  int64_t pen = int64_t{x} + sidepad;
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t c = glyphIndex(text[i]);
    if (c == SPACE) {
      pen += int64_t{spacewidth} + charspacing;
      continue;
    }
    const Glyph &glyph = glyphs[c];
    if (!glyph.defined) {
      continue;
    }
    // The first character is drawn right at the pen, and its offset is taken off the advance
    // instead, so the following glyphs keep their distance to it. With x 10, sidepad 2, offsetx 3,
    // width 8 and charspacing 1 it is drawn at 12 and the pen moves to 18. This goes by string
    // index, so after a leading space no glyph is treated so.
    bool first = i == 0;
    int64_t glyphX = first ? pen : pen + glyph.offsetx;
    if (glyphX >= LOWEST_DRAWN_X && glyphX <= HIGHEST_DRAWN_X) {
      auto at = static_cast<int32_t>(glyphX);
      if (coverageMap) {
        canvas->drawMask(coverageMap.get(), at, y, glyph.rect);
      } else {
        canvas->drawImage(image.get(), at, y, glyph.rect);
      }
      // The source is the image even when the colour was painted through the coverage map.
      canvas->maxChannel(image.get(), ALPHA_CHANNEL, at, y, glyph.rect);
    }
    pen += int64_t{glyph.width} - (first ? glyph.offsetx : 0) + charspacing;
  }
}

// Two glyphs with rect.w 9, width 8 and offsetx 1, at charspacing 1 and sidepad 2, give 8 - 1 + 1
// = 8 for the first, 9 + 1 + 1 = 11 for the last and 4 for the padding, 23 in all. Empty text
// measures just the padding.
int32_t BitmapFont::measureWidth(const std::u16string &text) const {
  int64_t sum = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t c = glyphIndex(text[i]);
    if (c == SPACE) {
      sum += int64_t{spacewidth} + charspacing;
      continue;
    }
    const Glyph &glyph = glyphs[c];
    if (!glyph.defined) {
      continue;
    }
    bool last = i + 1 == text.size();
    sum += last ? int64_t{std::max(glyph.rect.w, glyph.width)} + 1
                : int64_t{glyph.width};
    if (i == 0) {
      sum -= glyph.offsetx;
    }
    sum += charspacing;
  }
  sum += 2 * int64_t{sidepad};
  // Clamped before the cast, so a huge sum stays at the limit instead of wrapping.
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()));
}

Color BitmapFont::drawColor(const Color &requested) const {
  return Color(coverageMap ? requested.value : fontColor.value);
}

// The space needs no entry, because drawing and measuring handle it before they look at the table.
bool BitmapFont::hasGlyph(uint8_t c) const {
  return c == SPACE || glyphs[c].defined;
}

int32_t BitmapFont::getLineHeight() const {
  return lineheight > 0 ? lineheight : glyphHeight;
}
