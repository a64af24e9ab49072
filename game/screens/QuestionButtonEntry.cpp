/*
 * Keeps an answer button and its code together and switches the button's enabling, visibility and
 * input as one.
 */
#include "game/screens/QuestionButtonEntry.h"

#include "engine/gui/Button.h"

QuestionButtonEntry::QuestionButtonEntry(Button *button, int32_t code)
    : button(button), code(code) {
  show(false);
}

void QuestionButtonEntry::show(bool value) {
  shown = value;
  if (button == nullptr) {
    return;
  }
  button->setEnabled(value);
  button->setVisible(value);
  button->setInputEnabled(value);
}
