/*
 * Lays out tagged text word by word and paints the result into one 32-bit surface. setText stores
 * the text and calls layout, which runs parseMarkup and then render. The scanner marks the pending
 * word by wordStart and scanPos and its place by penX and lineY; a space, line break or tag first
 * flushes that word into a run, so a tag affects only what follows it. finishLine aligns the
 * collected runs and moves the pen down, and flushing a word can call it too when the word has to
 * wrap.
 */
#include "engine/gui/StyleLabel.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/ChannelBits.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/gui/MarkupParser.h"
#include "engine/gui/ResourceLookup.h"

#include <algorithm>
#include <new>

const TypeRecord StyleLabel::typeRecord{&Sprite::typeRecord};

namespace {

const ClassRegistration registration("StyleLabel", StyleLabel::create,
                                     &StyleLabel::typeRecord);

constexpr char16_t LINE_BREAK = u'\n';
constexpr char16_t SPACE = u' ';
constexpr char16_t TAG_OPEN = u'[';
constexpr char16_t ESCAPE = u'\\';
constexpr const char16_t *TAG_NAME_END = u"]=";
constexpr char16_t TAG_CLOSE = u']';
constexpr const char16_t *ELLIPSIS = u"...";
constexpr size_t ELLIPSIS_LENGTH = 3;
// Pushes the pen past any width, so that the rest of a truncated line is
// dropped.
constexpr int32_t PAST_THE_EDGE = 9999;

// Other backslashes are copied unchanged, so an escaped "[" still reaches the scanner with its
// backslash. A backslash at the very end has no partner and is copied too.
std::u16string withLineBreaks(const std::u16string &text) {
  std::u16string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ESCAPE && i + 1 < text.size() && text[i + 1] == u'n') {
      result.push_back(LINE_BREAK);
      ++i;
    } else {
      result.push_back(text[i]);
    }
  }
  return result;
}

// The comparisons are strict, so boxes that merely touch do not overlap: with x 0 and width 10
// against x 10, the test 10 < 0 + 10 fails.
bool overlaps(int32_t ax, int32_t ay, int32_t aw, int32_t ah, int32_t bx,
              int32_t by, int32_t bw, int32_t bh) {
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

} // namespace

StyleLabel::StyleLabel(Abstract *description) : Sprite(description) {
  readDescription(description);
}

RefCounted *StyleLabel::create(Abstract *description) {
  // Yields null instead of throwing when there is no memory for the label.
  return new (std::nothrow) StyleLabel(description);
}

// The order of the steps matters. Wrapping and truncating need a fixed width and so override
// "autofitsize", while a width of 0 overrides both, since nothing could fit in it. The text comes
// last because setText lays it out at once with the font and alignments read so far.
void StyleLabel::readDescription(Abstract *description) {
  const Node &node = asNode(description);
  if (node.contains("font")) {
    font = findLoaded<BitmapFont>(node.findValue("font").toString(),
                                  node.findValue("section").toString());
  }
  if (node.contains("autofitsize")) {
    autoFitSize = node.findValue("autofitsize").toBool();
  }
  if (node.contains("wrapstyle")) {
    std::string style = node.findValue("wrapstyle").toString();
    if (style == "none") {
      wrapStyle = WRAP_NONE;
    } else if (style == "wordwrap" || style == "truncate") {
      wrapStyle = style == "wordwrap" ? WRAP_WORDWRAP : WRAP_TRUNCATE;
      autoFitSize = false;
    }
  }
  if (getWidth() == 0) {
    autoFitSize = true;
  }
  if (node.contains("alignv")) {
    std::string align = node.findValue("alignv").toString();
    if (align == "top") {
      alignV = ALIGNV_TOP;
    } else if (align == "center") {
      alignV = ALIGNV_CENTER;
    } else if (align == "bottom") {
      alignV = ALIGNV_BOTTOM;
    }
  }
  if (node.contains("alignh")) {
    std::string align = node.findValue("alignh").toString();
    if (align == "left") {
      alignH = ALIGNH_LEFT;
    } else if (align == "center") {
      alignH = ALIGNH_CENTER;
    } else if (align == "right") {
      alignH = ALIGNH_RIGHT;
    }
  }
  if (node.contains("text")) {
    setText(node.findValue("text").text);
  } else if (node.contains("value")) {
    setText(node.findValue("value").text);
  } else if (node.contains("textid") && Properties::instance() != nullptr) {
    setText(
        Properties::instance()->getText(node.findValue("textid").toString()));
  }
}

void StyleLabel::setText(const std::u16string &newText) {
  inlineImages.clear();
  // The stored text is already converted, so the new one must be converted before the two are
  // compared.
  std::u16string converted = withLineBreaks(newText);
  if (converted != text) {
    text = std::move(converted);
    layout();
  }
}

void StyleLabel::layout() {
  parseMarkup();
  render();
}

// Restarts the pen and the line list, then walks a copy of the text once. Characters that end no
// word are just stepped over; flushWord later cuts the whole word out of the copy.
void StyleLabel::parseMarkup() {
  scanPos = 0;
  wordStart = 0;
  penX = 0;
  lineY = 0;
  lineHeight = 0;
  nextLineHeight = 0;
  lines.clear();
  currentLine = new TextLine();
  scanned = text;
  while (scanPos < scanned.size()) {
    char16_t c = scanned[scanPos];
    if (c == LINE_BREAK) {
      flushWord();
      finishLine();
    } else if (c == SPACE) {
      flushWord();
      // Spaces at the start of a line take no width, so a wrapped or aligned line begins with its
      // first word.
      if (penX != 0 && font) {
        penX += font->measureWidth(std::u16string(1, SPACE));
      }
    } else if (c == TAG_OPEN && scanPos > 0 && scanned[scanPos - 1] == ESCAPE) {
      // The "[" moves onto the backslash's place and stays in the word;
      // the next character is now at scanPos.
      scanned.erase(scanPos - 1, 1);
      continue;
    } else if (c == TAG_OPEN) {
      scanTag();
    }
    ++scanPos;
  }
  flushWord();
  lines.push_back(currentLine);
  currentLine = new TextLine();

  // The last line is added here and not by finishLine, so its width has to be fitted here.
  if (autoFitSize && lineWidth > getWidth()) {
    setWidth(lineWidth);
  }
  // The height reaches from the top of the last line to the bottom of its glyphs. Height and width
  // are kept at 1 or more because render creates a surface of exactly this size.
  setHeight(std::max(1, lineY + (font ? font->glyphHeight : 0)));
  if (getWidth() == 0) {
    setWidth(1);
  }
  MarkupParser::discard();
}

// A "[" without its "]" takes the rest of the text as its name (or value);
// the word start then lies past the end, where no word is left to cut.
void StyleLabel::scanTag() {
  // Besides placing the word before the tag in the old style, this leaves wordStart just behind
  // the "[". For "[a=5]" at position 0, end is 2 and the name "a"; the value "5" runs from 3 to 4,
  // scanPos stops on the "]" at 4, and the next word starts at 5.
  flushWord();
  size_t end = std::min(scanned.find_first_of(TAG_NAME_END, scanPos + 1),
                        scanned.size());
  std::u16string name = scanned.substr(wordStart, end - wordStart);
  std::u16string value;
  scanPos = end;
  if (end < scanned.size() && scanned[end] == u'=') {
    wordStart = end + 1;
    scanPos = std::min(scanned.find(TAG_CLOSE, wordStart), scanned.size());
    value = scanned.substr(wordStart, scanPos - wordStart);
  }
  wordStart = scanPos + 1;
  MarkupParser::instance().applyTag(name, value, *this);
}

RefPtr<Label> StyleLabel::makeRun(const std::u16string &word) const {
  RefPtr<Label> run(new Label(penX, lineY, 0, 0, font.get(), Label::WRAP_NONE));
  run->setColor(getColor());
  // Top-aligned in its own box, which is only as high as its text: the
  // line aligns the run within the line's height.
  run->setText(word);
  return run;
}

// Turns the characters from wordStart up to scanPos into a run, fits it by the wrap style, moves
// it clear of images and adds it to the current line. Whatever happens to the run, wordStart ends
// up behind the delimiter at scanPos.
void StyleLabel::flushWord() {
  // Without a font nothing can be measured: the words are not shown.
  if (wordStart >= scanPos || !font) {
    wordStart = scanPos + 1;
    return;
  }
  RefPtr<Label> run = makeRun(scanned.substr(wordStart, scanPos - wordStart));
  int32_t width = run->getWidth();
  switch (wrapStyle) {
  case WRAP_TRUNCATE:
    nextLineHeight = run->lineHeight();
    if (penX + width > getWidth()) {
      truncate(run);
    }
    break;
  case WRAP_WORDWRAP:
    // A word that neither fits here nor can be moved to the next line is dropped.
    if (penX + width > getWidth() && !wrapToNextLine(*run)) {
      run.reset();
    }
    break;
  default:
    nextLineHeight = run->lineHeight();
    break;
  }
  if (run) {
    avoidImages(run);
  }
  // The width is read again because truncation may have changed the text. The alignment is stored
  // beside each run, as a tag can change it within a line; both lists must grow together, since
  // finishLine reads them by one index.
  if (run && !run->getText().empty()) {
    width = run->getWidth();
    currentLine->runs.push_back(run);
    currentLine->alignments.push_back(alignV);
    // Taken from the run's position and not from the pen, which truncate has already pushed far to
    // the right.
    lineWidth = run->getX() + width;
    lineHeight = std::max(lineHeight, run->lineHeight());
    penX += width;
  }
  wordStart = scanPos + 1;
}

// Refuses when the run already stands at the start of a line or is wider than the whole label, as
// a new line would not help. With width 100, pen 80 and a run of 30, the line is finished and the
// run goes to x 0 below it.
bool StyleLabel::wrapToNextLine(Label &run) {
  if (penX == 0 || run.getWidth() > getWidth()) {
    return false;
  }
  int32_t lineTop = lineY;
  // Must be set before finishLine, which uses it as the starting height of the new line.
  nextLineHeight = run.lineHeight();
  finishLine();
  // A line of no height would bring the run back to the same place.
  if (lineY == lineTop) {
    return false;
  }
  run.setX(penX);
  run.setY(lineY);
  return true;
}

// Tries the first letter with an ellipsis, so "world" becomes "w...". If even that is too wide,
// the run before it gives up its last three characters instead: "Hello" becomes "He...", and
// "abc", being too short, becomes "a...". Later words on the line may come here again, but a run
// already ending in the ellipsis is rewritten to the same text.
void StyleLabel::truncate(RefPtr<Label> &run) {
  if (lineWidth >= getWidth()) {
    run.reset();
  } else {
    std::u16string word = run->getText();
    run->setText(word.substr(0, 1) + ELLIPSIS);
    if (penX + run->getWidth() > getWidth()) {
      run.reset();
      // With no run before it on the line there is nothing to shorten.
      if (!currentLine->runs.empty()) {
        Label &last = *currentLine->runs.back();
        std::u16string previous = last.getText();
        last.setText(
            previous.size() > ELLIPSIS_LENGTH
                ? previous.substr(0, previous.size() - ELLIPSIS_LENGTH) +
                      ELLIPSIS
                : previous.substr(0, 1) + ELLIPSIS);
      }
    }
  }
  penX += PAST_THE_EDGE;
}

// Each move takes the run right past the image it overlapped, so on one
// line every image moves it at most once; a wrap lowers the line, so the
// images are eventually left behind.
void StyleLabel::avoidImages(RefPtr<Label> &run) {
  // The list is walked again after any move, because the new place may overlap an image that was
  // checked earlier.
  bool moved = true;
  while (moved) {
    moved = false;
    for (const RefPtr<Sprite> &image : inlineImages) {
      if (!overlaps(run->getX(), run->getY(), run->getWidth(),
                    run->lineHeight(), image->getX(), image->getY(),
                    image->getWidth(), image->getHeight())) {
        continue;
      }
      // One pixel past the right edge: an image at x 10 with width 20 sends the run to x 31. The
      // pen follows, so the next word continues from there.
      penX = image->getX() + image->getWidth() + 1;
      run->setX(penX);
      moved = true;
      if (wrapStyle == WRAP_WORDWRAP && penX + run->getWidth() > getWidth() &&
          !wrapToNextLine(*run)) {
        run.reset();
        return;
      }
    }
  }
}

// Images that stand in the free part of the line take their width from it,
// each once.
int32_t StyleLabel::freeSpace() const {
  // Negative when the line is wider than the label. With width 200 and a line of 120, 80 is free;
  // an image 30 wide standing in that part leaves 50.
  int32_t free = getWidth() - lineWidth;
  for (const RefPtr<Sprite> &image : inlineImages) {
    if (image->getX() + image->getWidth() > lineWidth &&
        image->getY() + image->getHeight() > lineY &&
        image->getX() < lineWidth + free &&
        image->getY() < lineY + lineHeight) {
      free = std::max(0, free - image->getWidth());
    }
  }
  return free;
}

void StyleLabel::finishLine() {
  // The run whose font has the largest baseline sets the common one; on a tie the first run
  // counts.
  int32_t bestBaseline = 0;
  int32_t bestLineHeight = 0;
  for (const RefPtr<Label> &run : currentLine->runs) {
    int32_t baseline = run->getFont()->baseline;
    if (baseline > bestBaseline) {
      bestBaseline = baseline;
      bestLineHeight = run->lineHeight();
    }
  }
  // Measured from the top of the line, with the leading run resting on the line's bottom. With
  // baseline 20 and run height 26 in a line of 30 this gives 24, so that run moves down 4 and one
  // with baseline 12 moves down 12.
  int32_t baseLine =
      bestBaseline > 0 ? bestBaseline + lineHeight - bestLineHeight : 0;
  for (size_t i = 0; i < currentLine->runs.size(); ++i) {
    Label *run = currentLine->runs[i].get();
    const BitmapFont &runFont = *run->getFont();
    int32_t glyph = runFont.glyphHeight;
    int32_t down = 0;
    switch (currentLine->alignments[i]) {
    case ALIGNV_TOP:
      break;
    case ALIGNV_CENTER:
      down = (lineHeight - glyph) / 2;
      break;
    case ALIGNV_BASELINE:
      down = baseLine - runFont.baseline;
      break;
    default:
      down = lineHeight - glyph;
      break;
    }
    run->setY(run->getY() + down);
  }

  int32_t free = freeSpace();
  int32_t shift = 0;
  // A line too wide for the label overhangs equally on both sides when centred, so free space of
  // -20 shifts it by -10. Right alignment leaves such a line where it starts.
  if (alignH == ALIGNH_CENTER) {
    shift = free / 2;
  } else if (alignH == ALIGNH_RIGHT && free > 0) {
    shift = free;
  }
  for (const RefPtr<Label> &run : currentLine->runs) {
    run->setX(run->getX() + shift);
  }
  lines.push_back(currentLine);

  // A line without height, such as an empty first one, still advances by the font's line height.
  if (lineHeight == 0 && font) {
    lineHeight = font->getLineHeight();
  }
  lineY += lineHeight;
  penX = 0;
  lineHeight = nextLineHeight;
  currentLine = new TextLine();
  // The size only grows here, so a shorter line never undoes the room made for a longer one.
  if (autoFitSize) {
    if (lineY > getHeight()) {
      setHeight(lineY);
    }
    if (lineWidth > getWidth()) {
      setWidth(lineWidth);
    }
  }
}

void StyleLabel::render() {
  RefPtr<Surface> surface(makeMemorySurface32(getWidth(), getHeight()));
  setImage(surface.get());
  RefPtr<Canvas> canvas(surface->createCanvas());
  // The image's alpha flag is cleared only for the drawing, and its alpha channel is merged into
  // the canvas in a separate step. The flag is restored because the surface belongs to the run or
  // inline image. Inline images are composed after the runs and so lie over them.
  auto compose = [&canvas](Surface *image, int32_t x, int32_t y) {
    if (image == nullptr) {
      return;
    }
    bool hadAlpha = image->hasAlpha;
    image->hasAlpha = false;
    canvas->drawImage(image, x, y);
    canvas->maxChannel(image, ALPHA_CHANNEL, x, y);
    image->hasAlpha = hadAlpha;
  };
  for (const RefPtr<TextLine> &line : lines) {
    for (const RefPtr<Label> &run : line->runs) {
      compose(run->getImage(), run->getX(), run->getY());
    }
  }
  for (const RefPtr<Sprite> &image : inlineImages) {
    compose(image->getImage(), image->getX(), image->getY());
  }
  surface->changed = true;
}
