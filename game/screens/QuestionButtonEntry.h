#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>

class Button;

// One answer button of the question dialog and the answer it gives. It
// starts hidden, disabled and deaf until a question shows it.
class QuestionButtonEntry : public RefCounted {
public:
  QuestionButtonEntry(Button *button, int32_t code);

  // Shown buttons are enabled, visible and hear input; the others none.
  void show(bool shown);

  // The dialog's component; the dialog holds it.
  Button *button;
  int32_t code;
  bool shown = false;
};
