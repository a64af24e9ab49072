#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class StyleLabel;

// One handler of the rich-text markup: the tag names it answers to and what
// it does to the label laying out its text. Index 0 of `names` is the
// opening form, index 1 the closing (or second) form.
class MarkupTag : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  virtual void apply(uint32_t nameIndex, const std::u16string &value,
                     StyleLabel &label) = 0;

  std::vector<std::u16string> names;

protected:
  static constexpr uint32_t OPENING = 0;
  static constexpr uint32_t CLOSING = 1;

  explicit MarkupTag(std::vector<std::u16string> names)
      : names(std::move(names)) {}

  // The opening form saves the value it replaces, usable or not, so that
  // its closing form always pops what it pushed.
  template <typename T>
  static void save(std::vector<T> &stack, const T &current) {
    stack.push_back(current);
  }
  // The saved value, popped; nothing when none was saved.
  template <typename T> static std::optional<T> restore(std::vector<T> &stack) {
    if (stack.empty()) {
      return std::nullopt;
    }
    T saved = stack.back();
    stack.pop_back();
    return saved;
  }
  // Each character's low byte, as words in tag values are compared.
  static std::string narrow(const std::u16string &value);
  struct Word {
    const char *text;
    int32_t value;
  };
  // The value of the word the tag value names exactly, or nothing.
  static std::optional<int32_t> lookUp(const std::u16string &value,
                                       std::initializer_list<Word> words);

  using StyleStack = std::vector<int32_t> StyleLabel::*;
  using StyleGetter = int32_t (StyleLabel::*)() const;
  using StyleSetter = void (StyleLabel::*)(int32_t);
  struct WordStyle {
    StyleStack stack;
    StyleGetter get;
    StyleSetter set;
  };
  // A style named by a word: the opening form saves the current style and
  // sets the named one; the closing form restores the saved one.
  static void applyWordStyle(uint32_t nameIndex, const std::u16string &value,
                             StyleLabel &label, const WordStyle &style,
                             std::initializer_list<Word> words);
  // The text before the first comma and the rest after it (empty without
  // a comma).
  static std::pair<std::u16string, std::u16string>
  splitAtComma(const std::u16string &value);
};
