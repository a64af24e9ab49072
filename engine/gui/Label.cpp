/*
 * Breaks a text into lines, places them and shows them through an image or by drawing them
 * directly. A changed text or colour leads to layout, which breaks by the wrap style, places by
 * the alignment and then renders the image or drops it. Breaking must come before placing, because
 * truncating and word wrapping set the height from which the vertical alignment is computed. With
 * auto-fit the fit methods afterwards take the box from the text bounds.
 */
#include "engine/gui/Label.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/FastRound.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/gui/ResourceLookup.h"

#include <algorithm>
#include <climits>

namespace {

constexpr char16_t LINE_BREAK = u'\n';
constexpr char16_t SPACE = u' ';
constexpr const char16_t *WRITTEN_LINE_BREAK = u"\\n";
constexpr const char16_t *ELLIPSIS = u"...";

const ClassRegistration registration("Label", createDescribed<Label>,
                                     &Label::typeRecord);

// Keeps empty lines: "a", two breaks and "b" give three pieces, and an empty text gives one empty
// piece.
std::vector<std::u16string> splitLines(const std::u16string &text) {
  std::vector<std::u16string> pieces;
  size_t start = 0;
  for (size_t end = text.find(LINE_BREAK); end != std::u16string::npos;
       end = text.find(LINE_BREAK, start)) {
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::u16string withoutLeadingSpaces(const std::u16string &s) {
  size_t first = s.find_first_not_of(SPACE);
  return first == std::u16string::npos ? std::u16string() : s.substr(first);
}

// Returns the index of the text for a key whose value names one of the
// choices, or -1.
int32_t choiceIndex(const std::string &value,
                    std::initializer_list<const char *> choices) {
  int32_t index = 0;
  for (const char *choice : choices) {
    if (value == choice) {
      return index;
    }
    ++index;
  }
  return -1;
}

} // namespace

const TypeRecord Label::typeRecord{&Sprite::typeRecord};

Label::Label(Abstract *description) : Sprite(description) {
  readDescription(description);
}

Label::Label(int32_t x, int32_t y, int32_t w, int32_t h, BitmapFont *font,
             int32_t wrapStyle)
    : Sprite(x, y, w, h), font(font), wrapStyle(wrapStyle) {}

void Label::readDescription(Abstract *description) {
  Node &node = asNode(description);
  auto has = [&](const char *key) { return node.contains(key); };
  auto value = [&](const char *key) -> Value & { return node.findValue(key); };

  if (has("font")) {
    std::string section = has("section") ? value("section").toString() : "";
    font = findLoaded<BitmapFont>(value("font").toString(), section);
  }
  if (has("wrapstyle")) {
    // The names stand in the order of the Wrap values, so the index is the style. An unknown name
    // gives -1 and changes nothing.
    switch (choiceIndex(value("wrapstyle").toString(),
                        {"none", "truncate", "wordwrap"})) {
    case WRAP_NONE:
      wrapStyle = WRAP_NONE;
      break;
    case WRAP_TRUNCATE:
      wrapStyle = WRAP_TRUNCATE;
      autoFitSize = false;
      break;
    case WRAP_WORDWRAP:
      wrapStyle = WRAP_WORDWRAP;
      autoFitSize = false;
      break;
    default:
      break;
    }
  }
  // Read after the wrap style, so that an explicit value overrides the auto-fit which truncate and
  // wordwrap switched off.
  if (has("autofitsize")) {
    autoFitSize = value("autofitsize").toBool();
  }
  if (has("buffer")) {
    buffered = value("buffer").toBool();
  }
  if (has("alignv")) {
    int32_t index =
        choiceIndex(value("alignv").toString(), {"top", "center", "bottom"});
    alignV = index >= 0 ? index : alignV;
  }
  if (has("alignh")) {
    int32_t index =
        choiceIndex(value("alignh").toString(), {"left", "center", "right"});
    alignH = index >= 0 ? index : alignH;
  }
  if (has("lineheight")) {
    fixedLineHeight = value("lineheight").toInt();
  }
  std::u16string described;
  if (has("text")) {
    described = value("text").text;
  } else if (has("value")) {
    described = value("value").text;
  } else if (has("textid")) {
    if (Properties *properties = Properties::instance()) {
      described = properties->getText(value("textid").toString());
    }
  }
  // Comes last because laying out needs the font, wrap style and alignment read above. During
  // construction this call runs Label's own version even for a derived class, and an empty text
  // returns from it without a layout.
  setText(described);
}

int32_t Label::lineHeight() const {
  if (fixedLineHeight > 0) {
    return fixedLineHeight;
  }
  return font ? font->getLineHeight() : 0;
}

// Three lines with a line height of 12, a glyph height of 10 and a bottom pad of 2 give 2 + 24 +
// 10 = 36; the last line counts by its glyph height.
int32_t Label::textHeight(size_t lineCount) const {
  if (!font) {
    return 0;
  }
  return font->getBottomPad() +
         (static_cast<int32_t>(lineCount) - 1) * lineHeight() +
         font->glyphHeight;
}

// Needs a font; the callers run inside layout, after its check.
int32_t Label::widthOf(const std::u16string &s) const {
  return font->measureWidth(s);
}

void Label::setAlignV(int32_t value) {
  alignV = value;
  if (autoFitSize) {
    fitWidth();
  }
}

void Label::setAlignH(int32_t value) {
  alignH = value;
  if (autoFitSize) {
    fitHeight();
  }
}

// The written break is replaced before the comparison, so both sides are in the stored form. An
// equal text returns without a layout; after setFont alone, layout or a fit method has to be
// called to measure with the new font.
void Label::setText(const std::u16string &value) {
  std::u16string expanded;
  expanded.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    if (value.compare(i, 2, WRITTEN_LINE_BREAK) == 0) {
      expanded += LINE_BREAK;
      ++i;
    } else {
      expanded += value[i];
    }
  }
  if (expanded == text) {
    return;
  }
  text = std::move(expanded);
  if (autoFitSize) {
    fitSize();
  } else {
    layout();
  }
}

// The colour is part of the rendered image, so a buffered label has to be laid out and rendered
// again.
void Label::setColor(uint32_t value) {
  if (value == color) {
    return;
  }
  color = value;
  dirty = true;
  layout();
}

// Truncating and wrapping need a width that does not follow the text. Without auto-fit the new
// style is only stored and takes effect at the next layout; going back to no wrapping does not
// turn auto-fit on again.
void Label::setWrapStyle(int32_t value) {
  wrapStyle = value;
  if (value == WRAP_TRUNCATE || value == WRAP_WORDWRAP) {
    autoFitSize = false;
  }
  if (autoFitSize) {
    fitSize();
  }
}

// The bounds are valid only after the layout. A widest line of 50 gives a box 51 wide.
void Label::fitSize() {
  layout();
  setWidth(textBounds.w + 1);
  setHeight(textBounds.h);
}

void Label::fitWidth() {
  layout();
  setWidth(textBounds.w + 1);
}

void Label::fitHeight() {
  layout();
  setHeight(textBounds.h);
}

void Label::layout() {
  if (!font) {
    lines.clear();
    linePositions.clear();
    textBounds = Rect{0, 0, 0, 0};
    dropImage();
    return;
  }
  breakLines();
  placeLines();
  if (buffered && !text.empty() && textBounds.w > 0 && textBounds.h > 0) {
    renderToBuffer();
  } else {
    dropImage();
  }
}

// A label of fixed size keeps its box when it loses its image.
void Label::dropImage() {
  if (!getImage()) {
    return;
  }
  int32_t keptWidth = width;
  int32_t keptHeight = height;
  Sprite::setImage(nullptr);
  if (!autoFitSize) {
    setSize(keptWidth, keptHeight);
  }
}

void Label::breakLines() {
  std::vector<std::u16string> pieces = splitLines(text);
  switch (wrapStyle) {
  case WRAP_NONE:
    lines = std::move(pieces);
    break;
  case WRAP_TRUNCATE:
    truncateLines(pieces);
    break;
  case WRAP_WORDWRAP:
    wrapLines(pieces);
    break;
  default:
    break;
  }
}

void Label::truncateLines(const std::vector<std::u16string> &pieces) {
  lines.clear();
  int32_t ellipsis = widthOf(ELLIPSIS);
  for (const std::u16string &piece : pieces) {
    if (widthOf(piece) <= width) {
      lines.push_back(piece);
      continue;
    }
    size_t i = 0;
    // Stops at the first prefix that no longer fits with the dots and keeps one character less.
    // With characters 10 wide, dots 15 and a width of 50, 45 still fits and 55 does not, so three
    // characters stay. If even the dots do not fit, they stand alone.
    while (i <= piece.size() &&
           widthOf(piece.substr(0, i)) + ellipsis < width) {
      ++i;
    }
    lines.push_back(piece.substr(0, i > 0 ? i - 1 : 0) + ELLIPSIS);
  }
  setHeight(textHeight(lines.size()));
}

void Label::wrapLines(const std::vector<std::u16string> &pieces) {
  lines.clear();
  for (const std::u16string &piece : pieces) {
    if (widthOf(piece) <= width) {
      lines.push_back(withoutLeadingSpaces(piece));
    } else {
      wrapPiece(piece);
    }
  }
  setHeight(textHeight(lines.size()));
}

void Label::wrapPiece(std::u16string rest) {
  while (!rest.empty() && widthOf(rest) > width) {
    // Break candidates: every space and the end; the last one that still
    // fits strictly wins.
    size_t split = 0;
    bool found = false;
    // With characters 10 wide and a width of 60, "aa bb cc" offers breaks at 2, 5 and 8, measuring
    // 20, 50 and 80. The third is too wide, so 5 wins: the line is "aa bb" and "cc" goes on.
    for (size_t i = 0; i <= rest.size(); ++i) {
      if (i < rest.size() && rest[i] != SPACE) {
        continue;
      }
      if (widthOf(rest.substr(0, i)) >= width) {
        if (!found) {
          // The first word alone is too wide: cut it, but take at least
          // one character so that even a width of 0 makes progress.
          split = i;
          while (split > 1 && widthOf(rest.substr(0, split)) > width) {
            --split;
          }
          split = std::max<size_t>(split, 1);
        }
        break;
      }
      split = i;
      found = true;
    }
    // A piece that starts with a space can split at 0, when its first word does not fit. That adds
    // an empty line, and stripping the leading spaces still shortens the rest, so the loop ends.
    size_t first = rest.find_first_not_of(SPACE);
    lines.push_back(first < split ? rest.substr(first, split - first)
                                  : std::u16string());
    rest = split < rest.size() ? withoutLeadingSpaces(rest.substr(split))
                               : std::u16string();
  }
  lines.push_back(withoutLeadingSpaces(rest));
}

void Label::placeLines() {
  linePositions.clear();
  int32_t lh = lineHeight();
  int32_t n = static_cast<int32_t>(lines.size());
  int32_t rest = (n - 1) * lh + font->glyphHeight;
  int32_t y = 0;
  // Two lines at a line height of 12 with glyphs 10 high take 22, so in a height of 50 the first
  // centred line starts at 14.
  if (alignV == ALIGN_CENTER) {
    y = (height - rest) / 2;
  } else if (alignV == ALIGN_END) {
    y = height - rest;
  }
  int32_t firstY = y;
  int32_t smallestX = INT32_MAX;
  int32_t widest = 0;
  for (const std::u16string &line : lines) {
    int32_t w = widthOf(line);
    int32_t x = 0;
    if (alignH == ALIGN_CENTER) {
      x = autoFitSize ? -(w / 2) : (width - w) / 2;
    } else if (alignH == ALIGN_END) {
      x = autoFitSize ? -w : width - w;
    }
    linePositions.emplace_back(static_cast<float>(x), static_cast<float>(y));
    y += lh;
    smallestX = std::min(smallestX, x);
    widest = std::max(widest, w);
  }
  if (lines.empty()) {
    textBounds.x = 0;
    return;
  }
  if (autoFitSize) {
    for (auto &position : linePositions) {
      position.first -= static_cast<float>(smallestX);
    }
  }
  textBounds = Rect{smallestX, firstY, widest, textHeight(lines.size())};
}

void Label::renderToBuffer() {
  int32_t targetWidth = autoFitSize ? textBounds.w : width;
  int32_t targetHeight = autoFitSize ? textBounds.h : height;
  Surface *current = getImage();
  // An image of the right size is reused, which is why its old pixels have to be wiped below.
  if (current == nullptr || current->getWidth() != targetWidth ||
      current->getHeight() != targetHeight) {
    Sprite::setImage(new MemorySurface32(targetWidth, targetHeight));
  }
  auto *buffer = static_cast<MemorySurface32 *>(getImage());
  if (buffer->pixelWords() == nullptr) {
    return;
  }
  // The pitch is in bytes and a pixel takes four, so dividing gives the words per row, including
  // any padding.
  std::fill_n(buffer->pixelWords(),
              static_cast<size_t>(buffer->getPitch() / 4) * targetHeight, 0u);
  RefPtr<Canvas> canvas(buffer->createCanvas());
  canvas->setFont(font.get());
  canvas->setColor(font->drawColor(Color(color)));
  canvas->clear();
  canvas->setColor(Color(color));
  for (size_t i = 0; i < lines.size(); ++i) {
    canvas->drawText(lines[i], fastRound(linePositions[i].first),
                     fastRound(linePositions[i].second));
  }
  buffer->changed = true;
}

void Label::draw(Canvas *canvas) {
  if (!font) {
    dirty = false;
    return;
  }
  if (buffered) {
    // The image is drawn higher by the top pad; the opposite shift afterwards leaves the canvas as
    // it was for later drawing.
    canvas->translateY(-font->getTopPad());
    Sprite::draw(canvas);
    canvas->translateY(font->getTopPad());
    return;
  }
  Color savedColor = canvas->getColor();
  int32_t savedAlpha = canvas->getAlpha();
  // Holding a reference keeps the earlier font alive while the canvas uses this label's font.
  RefPtr<CanvasFont> savedFont(canvas->getFont());
  canvas->setColor(Color(color));
  canvas->setAlpha(alpha);
  canvas->setFont(font.get());
  for (size_t i = 0; i < lines.size(); ++i) {
    canvas->drawText(lines[i], getX() + fastRound(linePositions[i].first),
                     getY() + fastRound(linePositions[i].second));
  }
  canvas->setColor(savedColor);
  canvas->setAlpha(savedAlpha);
  canvas->setFont(savedFont.get());
  dirty = false;
}
