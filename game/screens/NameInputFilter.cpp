#include "game/screens/NameInputFilter.h"

#include "engine/data/PlayerManager.h"
#include "engine/gui/InputLabel.h"
#include "platform/WideText.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t BACKSPACE = 8;
constexpr uint32_t FIRST_PRINTABLE = 0x20;
constexpr uint32_t DELETE_CHARACTER = 0x7F;
constexpr uint32_t LAST_BYTE = 0xFF;
// The byte values Windows-1252 leaves without a character.
constexpr std::array<uint32_t, 5> UNDEFINED_BYTES = {0x81, 0x8D, 0x8F, 0x90,
                                                     0x9D};

// Windows-1252 characters that are not control characters.
bool isTypable(uint32_t character) {
  return character >= FIRST_PRINTABLE && character != DELETE_CHARACTER &&
         character <= LAST_BYTE &&
         std::find(UNDEFINED_BYTES.begin(), UNDEFINED_BYTES.end(), character) ==
             UNDEFINED_BYTES.end();
}

// The field's text once the character has replaced its selection or gone in
// at its cursor, as the field itself would insert it.
std::u16string textWith(const InputLabel &field, char16_t character) {
  std::u16string text = field.getText();
  uint32_t start = field.getSelectionStart();
  uint32_t end = field.getSelectionEnd();
  uint32_t at = field.getCursorPos();
  if (start != end) {
    at = std::min(start, end);
    text.erase(at, std::max(start, end) - at);
  }
  text.insert(text.begin() + std::min<size_t>(at, text.size()), character);
  return text;
}

} // namespace

bool NameInputFilter::onChar(uint32_t character) {
  // Backspace deletes; without the focus the field takes nothing anyway.
  if (field == nullptr || !field->hasFocus() || character == BACKSPACE) {
    return false;
  }
  if (!isTypable(character)) {
    return true;
  }
  return !PlayerManager::fileNameFits(
      wideToNarrow(textWith(*field, static_cast<char16_t>(character))));
}
