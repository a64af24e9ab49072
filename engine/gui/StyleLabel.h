#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Label.h"
#include "engine/gui/TextLine.h"

#include <cstdint>
#include <string>
#include <vector>

class Abstract;

// A rich text: square-bracket tags in the text change font, colour,
// alignment, wrap style and tab position mid-text, end lines and place
// images. Each word becomes a run, a plain label in the style of its place;
// runs are grouped into lines, aligned, and composed with the images into
// the label's one image. The style the tags leave behind is where the next
// text starts.
class StyleLabel : public Sprite {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t WRAP_NONE = 0;
  static constexpr int32_t WRAP_TRUNCATE = 1;
  static constexpr int32_t WRAP_WORDWRAP = 2;
  static constexpr int32_t ALIGNV_TOP = 0;
  static constexpr int32_t ALIGNV_CENTER = 1;
  static constexpr int32_t ALIGNV_BOTTOM = 2;
  static constexpr int32_t ALIGNV_BASELINE = 3;
  static constexpr int32_t ALIGNH_LEFT = 0;
  static constexpr int32_t ALIGNH_CENTER = 1;
  static constexpr int32_t ALIGNH_RIGHT = 2;

  explicit StyleLabel(Abstract *description);
  static RefCounted *create(Abstract *description);

  // "\n" written as backslash and n is a line break; an unchanged text is
  // not laid out again.
  void setText(const std::u16string &newText);
  const std::u16string &getText() const { return text; }
  virtual void layout();

  virtual BitmapFont *getFont() const { return font.get(); }
  virtual int32_t getAlignV() const { return alignV; }
  virtual int32_t getAlignH() const { return alignH; }
  virtual void setAlignV(int32_t value) { alignV = value; }
  virtual void setAlignH(int32_t value) { alignH = value; }
  virtual void setWrapStyle(int32_t value) { wrapStyle = value; }
  virtual int32_t getWrapStyle() const { return wrapStyle; }

  // Ends the line being filled: common baseline, vertical and horizontal
  // alignment, then the pen goes to the start of the next line.
  void finishLine();

  const std::vector<RefPtr<TextLine>> &getLines() const { return lines; }

  // The markup tags work on these directly while the text is laid out.
  std::vector<int32_t> colorStack;
  std::vector<int32_t> wrapStyleStack;
  std::vector<int32_t> alignVStack;
  std::vector<int32_t> alignHStack;
  std::vector<RefPtr<BitmapFont>> fontStack;
  std::vector<RefPtr<Sprite>> inlineImages;
  std::vector<int32_t> tabStops;
  RefPtr<BitmapFont> font;
  int32_t penX = 0;
  int32_t lineY = 0;
  int32_t lineHeight = 0;

private:
  void readDescription(Abstract *description);
  void parseMarkup();
  void scanTag();
  void flushWord();
  // Cuts a word that does not fit, dropping the run when even its first
  // letter does not.
  void truncate(RefPtr<Label> &run);
  // Moves the run to the start of the next line; false when it cannot be
  // placed there.
  bool wrapToNextLine(Label &run);
  // Moves the run clear of the inline images, dropping it when it cannot
  // be placed.
  void avoidImages(RefPtr<Label> &run);
  int32_t freeSpace() const;
  void render();
  RefPtr<Label> makeRun(const std::u16string &word) const;

  int32_t alignV = ALIGNV_TOP;
  int32_t alignH = ALIGNH_LEFT;
  int32_t wrapStyle = WRAP_NONE;
  bool autoFitSize = false;
  std::u16string text;
  // The text being scanned: escaping backslashes are taken out of this copy
  // only, so a second layout reads the stored text the same way.
  std::u16string scanned;
  std::vector<RefPtr<TextLine>> lines;
  size_t scanPos = 0;
  size_t wordStart = 0;
  int32_t nextLineHeight = 0;
  int32_t lineWidth = 0;
  RefPtr<TextLine> currentLine;
};
