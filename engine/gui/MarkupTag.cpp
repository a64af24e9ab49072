/*
 * Gives the tag handlers their common tools: matching a tag value against a table of words,
 * splitting it, and saving and restoring a style on a stack kept in the label, so that nested tags
 * unwind in reverse order.
 */
#include "engine/gui/MarkupTag.h"

#include "engine/gui/StyleLabel.h"

const TypeRecord MarkupTag::typeRecord{&RefCounted::typeRecord};

std::string MarkupTag::narrow(const std::u16string &value) {
  std::string text;
  text.reserve(value.size());
  for (char16_t c : value) {
    // Different characters can become the same byte: U+0141 is reduced to 0x41, the letter A.
    text.push_back(static_cast<char>(c & 0xFF));
  }
  return text;
}

std::optional<int32_t> MarkupTag::lookUp(const std::u16string &value,
                                         std::initializer_list<Word> words) {
  std::string text = narrow(value);
  for (const Word &word : words) {
    if (text == word.text) {
      return word.value;
    }
  }
  return std::nullopt;
}

std::pair<std::u16string, std::u16string>
MarkupTag::splitAtComma(const std::u16string &value) {
  size_t comma = value.find(u',');
  if (comma == std::u16string::npos) {
    return {value, std::u16string()};
  }
  // Later commas stay in the second part: "a,b,c" gives "a" and "b,c".
  return {value.substr(0, comma), value.substr(comma + 1)};
}

void MarkupTag::applyWordStyle(uint32_t nameIndex, const std::u16string &value,
                               StyleLabel &label, const WordStyle &style,
                               std::initializer_list<Word> words) {
  std::vector<int32_t> &stack = label.*style.stack;
  // An index other than OPENING counts as closing; with an empty stack it leaves the style as it
  // is.
  if (nameIndex == OPENING) {
    save(stack, (label.*style.get)());
    if (std::optional<int32_t> named = lookUp(value, words)) {
      (label.*style.set)(*named);
    }
  } else if (std::optional<int32_t> saved = restore(stack)) {
    (label.*style.set)(*saved);
  }
}
