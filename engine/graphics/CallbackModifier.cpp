/*
 * Marks itself finished before making the call; a null function makes it simply finish.
 */
#include "engine/graphics/CallbackModifier.h"

const TypeRecord CallbackModifier::typeRecord{&Modifier::typeRecord};

void CallbackModifier::apply(int32_t elapsedMilliseconds) {
  (void)elapsedMilliseconds;
  finish();
  if (function != nullptr) {
    function(context, target);
  }
}
